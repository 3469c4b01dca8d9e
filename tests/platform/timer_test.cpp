#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
