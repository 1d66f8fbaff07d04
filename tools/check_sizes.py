#!/usr/bin/env python3
"""Lists source files over a line limit and function bodies over another.

    tools/check_sizes.py [--file-lines 600] [--function-lines 80] [DIR...]

Scans the C++ sources of the game, engine, app and tools (tests and benchmarks
are left out); prints one line per offender and exits 1 when there is any.
Functions are found by their braces, which is plenty for this code base; a
function that is a table (mostly data lines) is not counted.
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_DIRS = ["app", "platform", "vocabulary", "tools", "player", "enemies", "runflow",
                "progression", "frontend", "hero", "hud", "hazards", "run", "props", "pickups",
                "gameover", "menus"]
NOT_FUNCTION = re.compile(r"\b(if|for|while|switch|catch|namespace|class|struct|union|enum)\b"
                          r"|=\s*$|\]\s*(\(.*\))?\s*(mutable\s*)?(->.*)?$")


def strip(text):
    """Blanks comments, strings and character literals, keeping the lines."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_table(lines):
    """A body that is mostly data: lines opening with a brace, a quote or a number."""
    data = [l for l in lines if re.match(r"\s*(\{|\"|[-0-9.]|\}\s*,)", l)]
    return len(data) * 2 >= len(lines)


def functions(path):
    """Yields (name, first line, line count) for each function body."""
    raw = path.read_text(errors="replace")
    text = strip(raw)
    raw_lines = raw.splitlines()
    stack = []  # (is_function, name, start line)
    head_start, head = 0, ""
    line = 1
    for c in text:
        if c == "\n":
            line += 1
            head += " "
            continue
        if c == "{":
            h = head.strip()
            in_function = any(f for f, _, _ in stack)
            fn = (not in_function and ")" in h and not NOT_FUNCTION.search(h)
                  and not h.startswith("#"))
            name = ""
            if fn:
                m = re.search(r"([~\w:]+(?:operator\s*\S+)?)\s*\(", h)
                name = m.group(1) if m else h[:40]
            stack.append((fn, name, head_start or line))
            head, head_start = "", 0
        elif c == "}":
            if stack:
                fn, name, start = stack.pop()
                if fn:
                    body = raw_lines[start - 1:line]
                    if not is_table(body):
                        yield name, start, line - start + 1
            head, head_start = "", 0
        elif c == ";":
            head, head_start = "", 0
        else:
            if not head.strip() and not c.isspace():
                head_start = line
            head += c


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--file-lines", type=int, default=600)
    ap.add_argument("--function-lines", type=int, default=80)
    ap.add_argument("dirs", nargs="*")
    args = ap.parse_args()
    dirs = [ROOT / d for d in (args.dirs or DEFAULT_DIRS)]
    found = 0
    for d in dirs:
        if not d.exists():
            continue
        for path in sorted(d.rglob("*")):
            if path.suffix not in (".cpp", ".h", ".hpp", ".cc") or "build" in path.parts:
                continue
            rel = path.relative_to(ROOT)
            n = len(path.read_text(errors="replace").splitlines())
            if n > args.file_lines:
                print(f"{rel}: {n} lines")
                found += 1
            for name, start, count in functions(path):
                if count > args.function_lines:
                    print(f"{rel}:{start}: {name} is {count} lines")
                    found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
