#pragma once
// The installation's sprite sheets for a test's game, and pictures held against reviewed ones in
// tests/golden. QUELMIRA_UPDATE_GOLDEN=1 rewrites them; look at every changed picture before
// committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/picture_io.h"
#include "state/game.h"
#include "view/floor_picture.h"

namespace golden {

inline bool useInstalledSheets(q::TQel3DKx& g) {
  g.form.Memo12.Lines = {QUELMIRA_INSTALL_DIR "/savedat", QUELMIRA_INSTALL_DIR, "", "1"};
  return q::loadPictureLists(g);
}

inline void expectMatches(const std::string& name, const qp::Picture& picture) {
  const std::string path = std::string(QUELMIRA_SOURCE_DIR "/tests/golden/") + name + ".png";
  if (std::getenv("QUELMIRA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(qp::writePngFile(path, picture)) << path;
    return;
  }
  qp::Picture expected;
  ASSERT_TRUE(qp::readPictureFile(path, expected)) << "missing " << path << " (QUELMIRA_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(expected.width(), picture.width()) << path;
  ASSERT_EQ(expected.height(), picture.height()) << path;
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) differing += expected.pixel(x, y) != picture.pixel(x, y);
  EXPECT_EQ(differing, 0) << path << ": pixels differ";
}

}  // namespace golden
