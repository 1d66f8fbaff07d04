#!/usr/bin/env python3
"""Lists source files over a line limit and function bodies over another.

    tools/check_sizes.py [--file-lines 600] [--function-lines 80]
                         [--root DIR] [--exceptions FILE] [DIR...]
    tools/check_sizes.py --self-test

Scans the C++ sources of the game, engine, app and tools (tests and benchmarks
are left out); prints one line per offender and exits 1 when there is any.
Functions are found by their braces, which is plenty for this code base; a
function that is a table (mostly data lines) is not counted.

tools/size_exceptions.txt names the few allowed offenders, one a line:
    path/file.cpp:Class::Function  # why
    path/file.cpp  # why (the whole file may be long)
A line that no longer matches an offender is itself reported, so the list
shrinks as soon as a function is split: delete its line then.
"""
import argparse
import pathlib
import re
import sys
import tempfile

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


def read_exceptions(path):
    """{"file" or "file:function": line number} from the exceptions file."""
    found = {}
    if not path.exists():
        return found
    for number, line in enumerate(path.read_text().splitlines(), 1):
        entry = line.split("#", 1)[0].strip()
        if entry:
            found[entry] = number
    return found


def offenders(root, dirs, file_lines, function_lines):
    """Yields (key, message) per file or function over its limit."""
    for d in dirs:
        d = root / d
        if not d.exists():
            continue
        for path in sorted(d.rglob("*")):
            rel = path.relative_to(root)
            if path.suffix not in (".cpp", ".h", ".hpp", ".cc") or "build" in rel.parts:
                continue
            n = len(path.read_text(errors="replace").splitlines())
            if n > file_lines:
                yield f"{rel.as_posix()}", f"{rel}: {n} lines"
            for name, start, count in functions(path):
                if count > function_lines:
                    yield f"{rel.as_posix()}:{name}", f"{rel}:{start}: {name} is {count} lines"


def check(root, dirs, file_lines, function_lines, exceptions_file):
    """The lines to print: offenders not excused, and excuses left over."""
    excused = read_exceptions(exceptions_file)
    used, faults = set(), []
    for key, message in offenders(root, dirs, file_lines, function_lines):
        if key in excused:
            used.add(key)
        else:
            faults.append(message)
    for key, number in excused.items():
        if key not in used:
            faults.append(f"{exceptions_file.name}:{number}: {key} is within the limits now;"
                          " delete its line")
    return faults


def self_test():
    """Each case: a small tree, an exceptions file, and the fault to report (or none)."""
    long_fn = "void Long() {\n" + "  Step();\n" * 85 + "}\n"
    table = "int Table() {\n" + "  {1, 2},\n" * 85 + "}\n"
    quoted = "void Short() {\n  Say(\"{{{\"); // }\n}\n"
    cases = [
        ("clean", {"a/ok.cpp": quoted + table}, "", None),
        ("function too long", {"a/x.cpp": long_fn}, "", "a/x.cpp:1: Long is 87 lines"),
        ("file too long", {"a/x.h": "int v;\n" * 601}, "", "a/x.h: 601 lines"),
        ("excused function", {"a/x.cpp": long_fn}, "a/x.cpp:Long  # table\n", None),
        ("excused file", {"a/x.h": "int v;\n" * 601}, "a/x.h  # generated\n", None),
        ("excuse left over", {"a/x.cpp": quoted}, "\n# note\na/x.cpp:Long  # split\n",
         "size_exceptions.txt:3: a/x.cpp:Long is within the limits now; delete its line"),
        ("build folders skipped", {"a/build/x.cpp": long_fn}, "", None),
    ]
    failed = 0
    for name, files, excuses, expect in cases:
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            for rel, body in files.items():
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text(body)
            (root / "size_exceptions.txt").write_text(excuses)
            faults = check(root, ["a"], 600, 80, root / "size_exceptions.txt")
            ok = faults == ([] if expect is None else [expect])
            if not ok:
                failed += 1
                print(f"self-test '{name}': expected {expect!r}, got {faults}")
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--file-lines", type=int, default=600)
    ap.add_argument("--function-lines", type=int, default=80)
    ap.add_argument("--root", type=pathlib.Path, default=ROOT)
    ap.add_argument("--exceptions", type=pathlib.Path)
    ap.add_argument("--self-test", action="store_true")
    ap.add_argument("dirs", nargs="*")
    args = ap.parse_args()
    if args.self_test:
        return self_test()
    root = args.root.resolve()
    exceptions = args.exceptions or root / "tools" / "size_exceptions.txt"
    faults = check(root, args.dirs or DEFAULT_DIRS, args.file_lines, args.function_lines,
                   exceptions)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
