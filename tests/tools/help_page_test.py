#!/usr/bin/env python3
"""The help page of an edition in a real browser: headless Chromium renders the installed page to
a PNG, and a page beside it reads the rendered page's title, text, size and pictures.

  help_page_test.py --picgen PICGEN --source DIR --edition en|ja --out DIR
  help_page_test.py --self-test --out DIR     (the check itself, on pages made for it)

Only the page's structure is checked, never its sentences: they are written elsewhere.
Exits 77 (skipped) when no Chromium is installed.
"""
import argparse
import html
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SKIPPED = 77
WIDTH, HEIGHT = 1024, 1400

# Loaded beside the page under test: reads it once it and all it holds have loaded.
READER = """<!DOCTYPE html><html><body>
<iframe id="page" src="%s" style="width:%dpx;height:%dpx"></iframe><pre id="result">not loaded</pre>
<script>
window.addEventListener('load', () => {
  const out = document.getElementById('result');
  try {
    const d = document.getElementById('page').contentDocument;
    const pictures = [...d.images];
    out.textContent = JSON.stringify({
      title: d.title, text: d.body ? d.body.innerText : '',
      width: d.documentElement.scrollWidth, height: d.documentElement.scrollHeight,
      pictures: pictures.length,
      broken: pictures.filter(p => !(p.complete && p.naturalWidth > 0)).map(p => p.getAttribute('src'))});
  } catch (e) { out.textContent = 'error: ' + e; }
});
</script></body></html>
"""


def browser():
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


def run_browser(exe, profile, *args):
    command = [exe, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
               "--user-data-dir=" + profile, "--allow-file-access-from-files", "--virtual-time-budget=10000",
               *args]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=180)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def png_pixels(path):
    """Width, height and the set of colours of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError("unexpected PNG format")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    step = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    previous = bytearray(stride)
    colours = set()
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if y % 4 == 0:  # every fourth line is plenty to tell a page from a blank
            colours.update(bytes(line[x:x + 3]) for x in range(0, stride, step * 2))
        previous = line
    return width, height, colours


def check_page(exe, page, work, edition):
    """What is wrong with the page as the browser renders it: a list of problems, empty when none."""
    os.makedirs(work, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    reader = os.path.join(work, "reader.html")
    with open(reader, "w", encoding="utf-8") as f:
        f.write(READER % (html.escape("file://" + os.path.abspath(page)), WIDTH, HEIGHT))
    code, dom = run_browser(exe, profile, "--dump-dom", "file://" + reader)
    found = re.search(r'<pre id="result">(.*?)</pre>', dom, re.S)
    if code != 0 or not found:
        return ["the browser did not render the page (exit %d)" % code]
    text = html.unescape(found.group(1))
    if not text.startswith("{"):
        return ["the page could not be read: " + text]
    seen = json.loads(text)
    problems = []
    if not seen["title"].strip():
        problems.append("the page has no title")
    words = seen["text"]
    if len(words.strip()) < 200:
        problems.append("the page shows almost no text (%d characters)" % len(words.strip()))
    script = r"[\u3040-\u30ff\u4e00-\u9fff]" if edition == "ja" else r"[A-Za-z]{3}"
    if edition and not re.search(script, words):
        problems.append("the page shows no text in the edition's language (%s)" % edition)
    if seen["width"] > WIDTH:
        problems.append("the page is wider than the window (%d > %d)" % (seen["width"], WIDTH))
    if seen["height"] < 400:
        problems.append("the page is only %d pixels high" % seen["height"])
    for src in seen["broken"]:
        problems.append("a picture did not load: %s" % src)

    shot = os.path.join(work, "page.png")
    code, _ = run_browser(exe, profile, "--window-size=%d,%d" % (WIDTH, HEIGHT), "--screenshot=" + shot,
                          "file://" + os.path.abspath(page))
    if code != 0 or not os.path.exists(shot):
        return problems + ["the browser wrote no picture of the page (exit %d)" % code]
    width, height, colours = png_pixels(shot)
    if (width, height) != (WIDTH, HEIGHT):
        problems.append("the picture is %d x %d, not %d x %d" % (width, height, WIDTH, HEIGHT))
    if len(colours) < 8:
        problems.append("the picture is nearly blank (%d colours)" % len(colours))
    print("%s: title %r, %d characters, %d x %d, %d pictures, picture %s (%d colours)" %
          (page, seen["title"], len(words), seen["width"], seen["height"], seen["pictures"], shot, len(colours)))
    return problems


def write_png(path, width, height, rgb):
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def self_test(exe, out):
    """Pages made to pass and to fail: the check must tell them apart, each for its reason."""
    paragraph = "<p>" + "The hero climbs the tower floor by floor. " * 12 + "</p>"
    cases = [
        ("good", "<title>T</title><h1>Help</h1>%s<img src='pic.png' width=40 height=40>" % paragraph, None),
        ("missing picture", "<title>T</title>%s<img src='gone.png'>" % paragraph, "a picture did not load"),
        ("no title", "<title></title>%s" % paragraph, "no title"),
        ("no text", "<title>T</title><p>Hi</p>", "almost no text"),
        ("too wide", "<title>T</title>%s<div style='width:3000px'>x</div>" % paragraph, "wider than the window"),
        ("not the edition's language", "<title>T</title>%s" % paragraph, "edition's language"),
    ]
    failures = 0
    for name, body, expected in cases:
        folder = os.path.join(out, "self-test", name.replace(" ", "-"))
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        write_png(os.path.join(folder, "pic.png"), 40, 40, (200, 40, 40))
        page = os.path.join(folder, "index.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html><html><head><meta charset='utf-8'>%s</body></html>" % body)
        edition = "ja" if name == "not the edition's language" else "en"
        problems = check_page(exe, page, os.path.join(folder, "work"), edition)
        ok = not problems if expected is None else any(expected in p for p in problems)
        print("%s: %s %s" % ("ok" if ok else "WRONG", name, problems))
        failures += not ok
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--picgen")
    parser.add_argument("--source")
    parser.add_argument("--edition", choices=("en", "ja"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    exe = browser()
    if not exe:
        print("SKIPPED: no Chromium to render the help page in (tools/setup.sh installs Debian's chromium)")
        return SKIPPED
    if args.self_test:
        return 1 if self_test(exe, args.out) else 0
    # The installation of the edition, made as the build makes it, and the page Help opens there.
    install = os.path.join(args.out, "install-" + args.edition)
    shutil.rmtree(install, ignore_errors=True)
    made = subprocess.run([args.picgen, args.source, install, args.edition], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    if made.returncode != 0:
        print(made.stdout.decode("utf-8", "replace"))
        print("FAILED: the installation's pictures and pages could not be made")
        return 1
    page = os.path.join(install, "help", "index.html")
    if not os.path.exists(page):
        print("FAILED: no help page at " + page)
        return 1
    problems = check_page(exe, page, os.path.join(args.out, "work-" + args.edition), args.edition)
    for p in problems:
        print("FAILED: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
