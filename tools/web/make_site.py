#!/usr/bin/env python3
"""Assembles the browser build's site folder around the compiled program (paddy.js, paddy.wasm,
paddy.data): the page, the game's font cut down to the characters the game can show, icons drawn
from the game's art, the web app manifest and a service worker that caches every file of this
version. Run by the CMake target "site" (scripts/build web); nothing it makes is committed."""
import argparse
import base64
import gzip
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import sys

FONT = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
# Characters the game may show that no table or source spells out: digits, Latin letters,
# punctuation of both widths.
EXTRA_TEXT = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。！？：；、…（）《》「」“”‘’·—～％＋－×÷→←↑↓★☆♪"
ICON_ART = "farm/rice_0_2.svg"


def fail(message):
    print("make_site: " + message, file=sys.stderr)
    sys.exit(1)


def game_text(source):
    """Every character of the game's texts: its tables, documents and the code's literals."""
    chars = set(EXTRA_TEXT)
    roots = [source / "game", source / "app", source / "engine", source / "assets" / "CSVRoot", source / "assets" / "docs"]
    for root in roots:
        for path in root.rglob("*"):
            if path.is_file() and path.suffix in {".cpp", ".h", ".csv", ".txt", ".md", ".json", ""}:
                chars.update(path.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in chars if c.isprintable()))


def subset_font(source, site, work):
    if not FONT.exists():
        fail(f"{FONT} is missing: install fonts-wqy-microhei")
    text_file = work / "font-text.txt"
    text_file.write_text(game_text(source), encoding="utf-8")
    out = site / "paddy-font.woff2"
    subprocess.run(["pyftsubset", str(FONT), "--font-number=0", f"--text-file={text_file}", "--flavor=woff2",
                    "--no-hinting", "--desubroutinize", "--layout-features=*", f"--output-file={out}"], check=True)
    return out


def make_icons(source, site, work):
    art = (source / "assets" / "art" / ICON_ART).read_bytes()
    uri = "data:image/svg+xml;base64," + base64.b64encode(art).decode()
    made = []
    for name, size, inset in [("icon-192.png", 192, 0.16), ("icon-512.png", 512, 0.16),
                              ("icon-maskable-512.png", 512, 0.24), ("apple-touch-icon.png", 180, 0.14)]:
        pad = size * inset
        rounded = 0 if "maskable" in name else size * 0.18
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'width="{size}" height="{size}">'
               f'<rect width="{size}" height="{size}" rx="{rounded}" fill="#aed581"/>'
               f'<ellipse cx="{size / 2}" cy="{size * 0.86}" rx="{size * 0.36}" ry="{size * 0.07}" fill="#7cb342"/>'
               f'<image x="{pad}" y="{pad * 0.7}" width="{size - 2 * pad}" height="{size - 2 * pad}" '
               f'preserveAspectRatio="xMidYMid meet" xlink:href="{uri}"/></svg>')
        svg_file = work / (name + ".svg")
        svg_file.write_text(svg, encoding="utf-8")
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(site / name), str(svg_file)],
                       check=True)
        made.append(name)
    return made


def write_manifest(site):
    manifest = {
        "name": "稻香小农场",
        "short_name": "稻香小农场",
        "lang": "zh-CN",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#aed581",
        "theme_color": "#7cb342",
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png"},
            {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, ensure_ascii=False, indent=2) + "\n",
                                               encoding="utf-8")


def write_service_worker(source, site):
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((site / name).read_bytes())
    version = digest.hexdigest()[:16]
    template = (source / "web" / "sw.js").read_text(encoding="utf-8")
    worker = template.replace("__PADDY_VERSION__", version).replace(
        "__PADDY_FILES__", json.dumps(["./"] + files, indent=2))
    (site / "sw.js").write_text(worker, encoding="utf-8")
    return version, files


def report(site, files):
    total = total_gz = 0
    lines = []
    for name in files + ["sw.js"]:
        data = (site / name).read_bytes()
        gz = len(gzip.compress(data, 9))
        total += len(data)
        total_gz += gz
        lines.append(f"  {name:28} {len(data):>10,} bytes  {gz:>10,} gzipped")
    (site / "sizes.txt").write_text("\n".join(lines) + f"\n  total {total:,} bytes, {total_gz:,} gzipped\n")
    print(f"site: {len(files) + 1} files, {total:,} bytes ({total_gz:,} gzipped)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    args = parser.parse_args()
    source, site, work = args.source, args.site, args.work
    work.mkdir(parents=True, exist_ok=True)
    for needed in ["paddy.js", "paddy.wasm", "paddy.data"]:
        if not (site / needed).exists():
            fail(f"{site / needed} is missing: the program was not built")
    for stale in ["sizes.txt", "sw.js"]:
        (site / stale).unlink(missing_ok=True)
    for page_file in (source / "web").iterdir():
        if page_file.name != "sw.js":
            shutil.copy2(page_file, site / page_file.name)
    # The documents the personal page links to open as pages of the site.
    docs = site / "assets" / "docs"
    if docs.exists():
        shutil.rmtree(docs)
    shutil.copytree(source / "assets" / "docs", docs)
    subset_font(source, site, work)
    make_icons(source, site, work)
    write_manifest(site)
    version, files = write_service_worker(source, site)
    report(site, files)
    print(f"site version {version}: {site}")


if __name__ == "__main__":
    main()
