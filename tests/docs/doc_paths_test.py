#!/usr/bin/env python3
"""Every repository path the README and the docs pages name in backticks
exists, and every relative link between the pages leads to a file.

Usage: doc_paths_test.py [REPO_ROOT]   (exit 1 and one line per broken name)
"""
import pathlib
import re
import sys

ROOTS = ("src/", "tests/", "docs/", "scripts/", "tools/", "assets/", "bench/",
         "fuzz/", "web/", ".ci/", "cmake/")
# Words holding these are patterns or placeholders, not paths.
PLACEHOLDER = re.compile(r"[<>*{}$\[\]]|\.\.\.|…")
CODE_SPAN = re.compile(r"`([^`\n]+)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```")


def pages(root):
    yield root / "README.md"
    yield from sorted((root / "docs").rglob("*.md"))


def backticked_paths(text):
    in_fence = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line.strip()):
            in_fence = not in_fence
            continue
        spans = [line] if in_fence else CODE_SPAN.findall(line)
        for span in spans:
            for word in span.split():
                word = word.strip("\"'(),;:")
                if word.startswith(ROOTS) and not PLACEHOLDER.search(word):
                    yield number, word


def links(text):
    for number, line in enumerate(text.splitlines(), 1):
        for target in LINK.findall(line):
            if "://" in target or target.startswith(("#", "mailto:")):
                continue
            yield number, target.split("#", 1)[0]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    broken = []
    checked = 0
    for page in pages(root):
        text = page.read_text(encoding="utf-8")
        name = page.relative_to(root)
        for number, word in backticked_paths(text):
            checked += 1
            if not (root / word.rstrip("/")).exists():
                broken.append(f"{name}:{number}: `{word}` is not in the tree")
        for number, target in links(text):
            checked += 1
            if target and not (page.parent / target).exists():
                broken.append(f"{name}:{number}: link {target} leads nowhere")
    for line in broken:
        print(line)
    print(f"doc paths: {checked} checked, {len(broken)} broken")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
