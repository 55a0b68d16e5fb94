#!/usr/bin/env python3
"""The real lindquay-export, run on a cache of awkward rows and read back with real parsers.

    export_program.py PROGRAM [--wine WINE_LOADER]

The program is copied into a run folder whose name is Chinese and holds a space, beside a cache
database; each format is read back with Python's csv and json modules and compared with the
database as Python's sqlite3 reads it. Then the calls that can't be carried out: their exit
code, their one line on standard error, and the earlier list left as it was. With --wine the
program is the Windows one, run under Wine: its paths take backslashes and its drive is Z:.
Everything happens in a temporary folder of its own, removed at the end.
"""
import argparse
import contextlib
import csv
import io
import errno
import json
import math
import os
import pty
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
WINE = None

COLUMNS = "ID, parent_path, server_filename, file_size, server_mtime"
SCHEMA = ("create table cache_file (ID integer primary key, fs_id, parent_path, server_filename,"
          " file_size, md5, isdir, server_mtime)")


def broken(raw):
    """A text SQLite holds as it is, whatever its bytes: bound as a blob, cast to text."""
    return ("cast(? as text)", raw)


# (ID, parent_path, server_filename, file_size, server_mtime); a value may be broken(bytes).
ROWS = [
    (1, "\\", "课件 资料", 0, 1600000000),                       # a folder
    (2, "\\课件 资料\\", "第一章, 上.pdf", 120034, 1500000000),  # a comma
    (3, "\\课件 资料\\", 'say "hi".txt', 10, None),             # quotes, no time
    (4, "\\", "line\nbreak.txt", 5, 1),
    (5, "\\", "cr\r\nlf.txt", 5, 2),
    (6, "\\", "한국어 파일.docx", 700, 1700000000),
    (7, "\\课件 资料\\", "𠀀𠀁 四字节 😀.jpg", 5512, 1400000000),
    (8, "\\", "Ελληνικά русский עברית العربية हिन्दी ไทย ქართული.txt", 1, 3),
    (9, "/", "日本語のファイル.txt", 2, -5),                       # a slash, a time before 1970
    (10, "\\", "tab\tand\x01control.txt", 3, 5),
    (11, "\\课件 资料\\", "照片", "0", "1600000001"),              # a folder by text
    (12, "\\", broken(b"A\xffB\xe4\xb8"), 4, 6),                  # unreadable name
    (13, broken(b"\\\xc0\xaf\\"), "x.txt", 5, 7),                 # unreadable folder path
    (14, "\\", "..", 6, 8),                                       # would leave the mirror
    (15, "\\课件 资料\\", "size as text.bin", "12 bytes", 12.5),  # neither a count nor a time
    (16, "\\", "null size", None, None),
    (17, "\\.\\课件 资料\\", "\u2028行\u2029.txt", "18446744073709551616", 1600000000.0),
    (18, "\\", "inf.txt", "18446744073709551615", math.inf),
]
UNREADABLE_ROWS = 2
LEFT_OUT_OF_EFU = 1           # row 14
LEFT_OUT_OF_PATHS = 3         # rows 4, 5 and 14
WINDOWS_EPOCH_SECONDS = 11644473600

SEPARATOR = "/"
LINE_END = "\n"


def insert_rows(database, rows, schema=SCHEMA, columns=COLUMNS):
    con = sqlite3.connect(database)
    con.execute(schema)
    for row in rows:
        places, values = [], []
        for value in row:
            if isinstance(value, tuple):
                places.append(value[0])
                values.append(value[1])
            else:
                places.append("?")
                values.append(value)
        con.execute("insert into cache_file (%s) values (%s)" % (columns, ", ".join(places)),
                    values)
    con.commit()
    con.close()


def readable(raw):
    """A text as the list shows it: each broken sequence (a byte that starts no character, with
    the continuation bytes after it) and each zero byte as U+FFFD."""
    if isinstance(raw, str):
        raw = raw.encode()
    out, i = [], 0
    while i < len(raw):
        try:
            out.append(raw[i:].decode())
            break
        except UnicodeDecodeError as error:
            out.append(raw[i:i + error.start].decode())
            out.append("\ufffd")
            i += error.start + 1
            while i < len(raw) and 0x80 <= raw[i] < 0xC0:
                i += 1
    return "".join(out).replace("\0", "\ufffd")


def database_rows(database):
    """The rows as Python's sqlite3 reads them, texts as bytes."""
    con = sqlite3.connect(database)
    con.text_factory = bytes
    rows = con.execute("select %s from cache_file order by ID" % COLUMNS).fetchall()
    con.close()
    return rows


def as_text(value):
    """A value as the database gives it as text: numbers in SQLite's form, NULL empty."""
    if value is None:
        return ""
    if isinstance(value, bytes):
        return readable(value)
    if isinstance(value, float):
        return repr(value) if math.isfinite(value) else "Inf" if value > 0 else "-Inf"
    return str(value)


def is_folder(size):
    return as_text(size) == "0"


def host_path(path):
    """A path of this machine as the program takes it."""
    return "Z:" + path.replace("/", "\\") if WINE else path


def mirror_path(root, parent, name):
    """Where the mirror puts an entry: R, then P and N joined as they stand, each separator the
    host's, a run of them one and a "." component before one left out; None where a ".."
    component in P or P + N leaves the mirror."""
    parent, name = readable(parent), readable(name)
    parts = (parent + name).replace("\\", "/").split("/")
    if ".." in parts or ".." in parent.replace("\\", "/").split("/"):
        return None
    kept = [part for part in parts[:-1] if part not in ("", ".")] + [parts[-1]]
    return root + SEPARATOR + SEPARATOR.join(part for part in kept if part != "")


def file_time(seconds):
    if isinstance(seconds, bytes):
        try:
            seconds = int(seconds.decode())
        except ValueError:
            return ""
    if isinstance(seconds, float) and math.isfinite(seconds) and seconds.is_integer():
        seconds = int(seconds)
    if not isinstance(seconds, int):
        return ""
    return str((seconds + WINDOWS_EPOCH_SECONDS) * 10_000_000)


def size_field(size):
    text = as_text(size)
    return text if text.isascii() and text.isdigit() and int(text) < 2**64 else ""


class RunFolder:
    """A temporary folder with the program copied into "运行 目录" inside it."""

    def __init__(self):
        self.top = tempfile.mkdtemp(prefix="lindquay-export-test-")
        self.run = os.path.join(self.top, "运行 目录")
        os.mkdir(self.run)
        self.program = os.path.join(self.run, os.path.basename(PROGRAM))
        shutil.copy2(PROGRAM, self.program)
        self.database = os.path.join(self.run, "BaiduYunCacheFileV0.db")
        self.mirror = host_path(os.path.join(self.run, "网盘本地镜像"))

    def remove(self):
        shutil.rmtree(self.top)

    def command(self, *arguments):
        return ([WINE] if WINE else []) + [self.program, *arguments]

    def export(self, *arguments, **options):
        """Runs the program; answers (exit code, standard output bytes, standard error text)."""
        done = subprocess.run(self.command(*arguments), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, cwd=self.top, timeout=120, **options)
        return done.returncode, done.stdout, done.stderr.decode().replace("\r\n", "\n")

    def names(self):
        return sorted(os.listdir(self.run))


class ExportProgramTest(unittest.TestCase):
    def setUp(self):
        self.folder = RunFolder()
        self.addCleanup(self.folder.remove)

    def read_csv(self, data):
        return list(csv.reader(io.StringIO(data.decode(), newline="")))

    def test_every_format_reads_back_as_the_database_holds_it(self):
        insert_rows(self.folder.database, ROWS)
        rows = database_rows(self.folder.database)
        unreadable = "lindquay-export: %d 行含有无法读取的文字" % UNREADABLE_ROWS

        code, data, said = self.folder.export("--format", "csv", "--out", "-")
        self.assertEqual(code, 1)
        self.assertIn(unreadable, said)
        table = self.read_csv(data)
        self.assertEqual(table[0], ["id", "parent_path", "server_filename", "file_size",
                                    "server_mtime", "is_folder"])
        self.assertEqual(table[1:], [[str(i), readable(p), readable(n), as_text(s), as_text(t),
                                      "1" if is_folder(s) else "0"] for i, p, n, s, t in rows])
        self.assertTrue(data.endswith(b"\r\n"), "RFC 4180 ends each record with CR LF")

        code, data, said = self.folder.export("--format", "jsonl", "--out", "-")
        self.assertEqual(code, 1)
        self.assertIn(unreadable, said)
        objects = [json.loads(line) for line in data.decode().split("\n") if line]

        def json_value(value):
            if value is None or isinstance(value, int):
                return value
            if isinstance(value, float) and math.isfinite(value):
                return value
            return as_text(value)
        self.assertEqual(objects, [{"id": i, "parent_path": json_value(p),
                                    "server_filename": json_value(n), "file_size": json_value(s),
                                    "server_mtime": json_value(t), "is_folder": is_folder(s)}
                                   for i, p, n, s, t in rows])

        code, data, said = self.folder.export("--format", "efu", "--out", "-")
        self.assertEqual(code, 1)
        self.assertIn(unreadable, said)
        self.assertIn("lindquay-export: %d 行在镜像中没有路径" % LEFT_OUT_OF_EFU, said)
        table = self.read_csv(data)
        self.assertEqual(table[0], ["Filename", "Size", "Date Modified", "Date Created",
                                    "Attributes"])
        expected = [[mirror_path(self.folder.mirror, p, n), size_field(s), file_time(t),
                     file_time(t), "16" if is_folder(s) else "0"] for _, p, n, s, t in rows]
        self.assertEqual(table[1:], [row for row in expected if row[0] is not None])

        code, data, said = self.folder.export("--format", "paths", "--out", "-")
        self.assertEqual(code, 1)
        self.assertIn("lindquay-export: %d 行在镜像中没有路径" % LEFT_OUT_OF_PATHS, said)
        paths = [mirror_path(self.folder.mirror, p, n) for _, p, n, _, _ in rows]
        self.assertEqual(data.decode(), "".join(path + LINE_END for path in paths
                                                if path is not None and "\n" not in path
                                                and "\r" not in path))

    def test_the_list_is_written_beside_the_program_whatever_the_working_folder(self):
        insert_rows(self.folder.database, ROWS[:3])
        code, data, said = self.folder.export()
        self.assertEqual((code, data, said), (0, b"", ""))
        self.assertEqual(self.folder.names(), sorted([
            "BaiduYunCacheFileV0.db", os.path.basename(PROGRAM), "网盘文件列表.efu"]))
        with open(os.path.join(self.folder.run, "网盘文件列表.efu"), newline="",
                  encoding="utf-8") as written:
            self.assertEqual(next(csv.reader(written))[0], "Filename")

    def test_a_table_without_server_mtime_gives_empty_dates(self):
        insert_rows(self.folder.database, [(1, "\\", "a.txt", 3), (2, "\\", "d", 0)],
                    schema="create table cache_file (ID integer primary key, parent_path,"
                           " server_filename, file_size)",
                    columns="ID, parent_path, server_filename, file_size")
        code, data, said = self.folder.export("--out", "-")
        self.assertEqual((code, said), (0, ""))
        self.assertEqual(self.read_csv(data)[1:], [
            [self.folder.mirror + SEPARATOR + "a.txt", "3", "", "", "0"],
            [self.folder.mirror + SEPARATOR + "d", "0", "", "", "16"]])

    def test_what_cant_be_done_says_one_line_and_leaves_the_earlier_list(self):
        earlier = os.path.join(self.folder.run, "网盘文件列表.efu")
        good = [(i, "\\", "文件 %d.txt" % i, i, i) for i in range(1, 200)]

        def cache():
            insert_rows(self.folder.database, good)
            return contextlib.nullcontext()

        def no_table():
            con = sqlite3.connect(self.folder.database)
            con.execute("create table other (x)")
            con.close()
            return contextlib.nullcontext()

        @contextlib.contextmanager
        def locked():
            insert_rows(self.folder.database, good)
            con = sqlite3.connect(self.folder.database, isolation_level=None)
            con.execute("begin exclusive")
            try:
                yield
            finally:
                con.close()

        def limit_file_size():
            # Ignored, the signal sent at the limit no longer ends the program: its write fails,
            # as one on a full disk does.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))

        fifo_path = os.path.join(self.folder.run, "list.efu")

        def fifo():
            with contextlib.suppress(FileNotFoundError):
                os.remove(fifo_path)
            os.mkfifo(fifo_path)
            return cache()

        missing_folder = host_path(os.path.join(self.folder.run, "missing", "list.efu"))
        cases = [  # (what, preparation, arguments, options for the run, what is said)
            ("no database", contextlib.nullcontext, [], {}, "数据库打不开"),
            ("no table cache_file", no_table, [], {}, "没有 cache_file 表"),
            ("a database locked by a writer", locked, [], {}, "database is locked"),
            ("an output folder that does not exist", cache, ["--out", missing_folder], {},
             "无法写入"),
        ]
        if not WINE:
            cases += [
                ("a write that fails on the way", cache, [], {"preexec_fn": limit_file_size},
                 "无法写入 (cannot write) %s: %s;" % (earlier, os.strerror(errno.EFBIG))),
                ("a FIFO at the output", fifo, ["--out", fifo_path], {}, "不是普通文件"),
            ]
        for what, preparation, arguments, options, message in cases:
            with self.subTest(what):
                with contextlib.suppress(FileNotFoundError):
                    os.remove(self.folder.database)
                with open(earlier, "w", encoding="utf-8") as file:
                    file.write("an earlier list\n")
                with preparation():
                    before = self.folder.names()
                    code, data, said = self.folder.export(*arguments, **options)
                self.assertEqual(code, 2)
                self.assertEqual(said.count("\n"), 1, said)
                self.assertTrue(said.startswith("lindquay-export: "), said)
                self.assertIn(message, said)
                with open(earlier, encoding="utf-8") as file:
                    self.assertEqual(file.read(), "an earlier list\n")
                self.assertEqual(self.folder.names(), before, "a file made or left behind")

    def write_earlier_list(self, path, mode=0o644):
        with open(path, "w", encoding="utf-8") as file:
            file.write("an earlier list\n")
        os.chmod(path, mode)

    def assert_earlier_list(self, path):
        with open(path, encoding="utf-8") as file:
            self.assertEqual(file.read(), "an earlier list\n")

    def test_a_stopped_run_leaves_the_earlier_list_and_nothing_else(self):
        if WINE:
            self.skipTest("Linux signals")
        con = sqlite3.connect(self.folder.database)
        con.execute(SCHEMA)
        con.executemany("insert into cache_file (%s) values (?, ?, ?, ?, ?)" % COLUMNS,
                        ((i, "\\资料 %d\\" % (i % 97), "文件名 %d.jpg" % i, i, i)
                         for i in range(1, 400_001)))
        con.commit()
        con.close()
        earlier = os.path.join(self.folder.run, "网盘文件列表.efu")

        def default_signals():
            for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                signal.signal(number, signal.SIG_DFL)

        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal.Signals(number).name):
                self.write_earlier_list(earlier)
                before = self.folder.names()
                process = subprocess.Popen(self.folder.command(), stdout=subprocess.DEVNULL,
                                           stderr=subprocess.PIPE, preexec_fn=default_signals)
                # The signal comes once the new file is there, while its rows are written.
                while self.folder.names() == before and process.poll() is None:
                    pass
                process.send_signal(number)
                said = process.communicate(timeout=60)[1].decode()
                self.assertEqual(process.returncode, 130, said)
                self.assertEqual(said.count("\n"), 1, said)
                self.assertTrue(said.startswith("lindquay-export: 已中断 (interrupted)"), said)
                self.assert_earlier_list(earlier)
                self.assertEqual(self.folder.names(), before, "a file made or left behind")

    def test_a_link_at_the_output_is_followed_to_a_file_and_refused_to_a_device(self):
        if WINE:
            self.skipTest("Linux symbolic links")
        insert_rows(self.folder.database, ROWS[:3])
        elsewhere = os.path.join(self.folder.top, "别处")
        os.mkdir(elsewhere)
        listed = os.path.join(elsewhere, "list.efu")
        link = os.path.join(self.folder.run, "list.efu")
        cases = [  # (what, where the link leads, exit code, what is said)
            ("a list elsewhere", os.path.relpath(listed, self.folder.run), 0, ""),
            ("a link to a link to the list", "list-link.efu", 0, ""),
            ("a file not made yet", os.path.join(elsewhere, "new.efu"), 0, ""),
            ("a device", os.devnull, 2, "不是普通文件"),
            ("standard output, a pipe", "/dev/stdout", 2, "不是普通文件"),
        ]
        for what, target, code, message in cases:
            with self.subTest(what):
                for stale in (os.path.join(elsewhere, "new.efu"), link,
                              os.path.join(self.folder.run, "list-link.efu")):
                    with contextlib.suppress(FileNotFoundError):
                        os.remove(stale)
                self.write_earlier_list(listed)
                os.symlink(listed, os.path.join(self.folder.run, "list-link.efu"))
                os.symlink(target, link)
                before = self.folder.names()
                exit_code, data, said = self.folder.export("--out", link)
                self.assertEqual((exit_code, data), (code, b""), said)
                self.assertIn(message, said)
                self.assertEqual(os.readlink(link), target, "the link itself replaced")
                if code == 0:
                    with open(link, newline="", encoding="utf-8") as written:
                        self.assertEqual(len(list(csv.reader(written))), 4)
                else:
                    self.assert_earlier_list(listed)
                made = {"new.efu"} if code == 0 and target.endswith("new.efu") else set()
                self.assertEqual(set(os.listdir(elsewhere)), {"list.efu"} | made,
                                 "a file made or left beside the target")
                self.assertEqual(self.folder.names(), before, "a file made or left here")

    def test_an_earlier_list_keeps_its_permissions_and_a_read_only_one_is_left(self):
        if WINE:
            self.skipTest("Linux permissions")
        insert_rows(self.folder.database, ROWS[:3])
        earlier = os.path.join(self.folder.run, "网盘文件列表.efu")
        self.write_earlier_list(earlier, 0o640)
        self.assertEqual(self.folder.export()[0], 0)
        self.assertEqual(os.stat(earlier).st_mode & 0o7777, 0o640)

        # Root may write any file: the program runs as nobody, in folders nobody may enter.
        as_nobody = {}
        if os.geteuid() == 0:
            os.chmod(self.folder.top, 0o755)
            os.chmod(self.folder.run, 0o777)
            # The build may have made the program for its owner alone (a umask of 077).
            os.chmod(self.folder.program, 0o755)
            as_nobody = {"preexec_fn": lambda: os.setuid(65534)}
        self.write_earlier_list(earlier, 0o444)
        before = self.folder.names()
        try:
            code, _, said = self.folder.export(**as_nobody)
        except PermissionError:
            # A machine whose folders above the temporary folder nobody may not enter.
            self.skipTest("nobody can't reach the program here")
        self.assertEqual(code, 2, said)
        self.assertIn("原有的文件不可写 (the earlier file is not writable)", said)
        self.assert_earlier_list(earlier)
        self.assertEqual(os.stat(earlier).st_mode & 0o7777, 0o444)
        self.assertEqual(self.folder.names(), before)

    def test_a_database_name_that_starts_with_file_is_a_name(self):
        if WINE:
            self.skipTest("no colon in a Windows name")
        insert_rows(os.path.join(self.folder.top, "file:cache.db"), ROWS[:3])
        code, data, said = self.folder.export("--db", "file:cache.db", "--format", "csv",
                                              "--out", "-")
        self.assertEqual((code, said), (0, ""))
        self.assertEqual(len(self.read_csv(data)), 4)

    def test_a_terminal_sees_the_count_of_rows_and_a_pipe_does_not(self):
        if WINE:
            self.skipTest("a Linux terminal")
        insert_rows(self.folder.database, ROWS[:3])
        controller, terminal = pty.openpty()
        with os.fdopen(controller, "rb", buffering=0) as screen:
            done = subprocess.run(self.folder.command("--out", "-"), stdout=subprocess.DEVNULL,
                                  stderr=terminal, timeout=60)
            os.close(terminal)
            shown = b""
            with contextlib.suppress(OSError):
                while chunk := screen.read(4096):
                    shown += chunk
        self.assertEqual(done.returncode, 0)
        self.assertIn("已写出 3 行 (rows written)", shown.decode())
        self.assertEqual(self.folder.export("--out", "-")[2], "")

    def test_many_rows_take_no_more_memory_than_a_few(self):
        if WINE:
            self.skipTest("the peak resident size of a Linux process")
        def peak_kib(rows):
            database = os.path.join(self.folder.top, "cache-%d.db" % rows)
            con = sqlite3.connect(database)
            con.execute(SCHEMA)
            con.executemany(
                "insert into cache_file (%s) values (?, ?, ?, ?, ?)" % COLUMNS,
                ((i, "\\资料 %d\\照片 %d\\" % (i % 97, i % 1009), "文件名 %d.jpg" % i, i, i)
                 for i in range(1, rows + 1)))
            con.commit()
            con.close()
            process = subprocess.Popen(self.folder.command("--db", database, "--out", "-"),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            _, status, usage = os.wait4(process.pid, 0)
            process.returncode = os.waitstatus_to_exitcode(status)
            self.assertEqual(process.returncode, 0)
            return usage.ru_maxrss

        few, many = peak_kib(2_000), peak_kib(400_000)
        # The 400,000 rows' list takes some 40 MiB.
        self.assertLess(many - few, 8 * 1024, "peak %d KiB against %d KiB" % (many, few))


def main():
    global PROGRAM, WINE, SEPARATOR, LINE_END
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--wine")
    options, rest = parser.parse_known_args()
    PROGRAM, WINE = os.path.abspath(options.program), options.wine
    if WINE:
        SEPARATOR, LINE_END = "\\", "\r\n"
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
