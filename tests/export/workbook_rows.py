#!/usr/bin/env python3
"""Reads a workbook with Python's own zip and XML modules, apart from the
program's reader and writer, and prints one line for each worksheet: its
rows and the size of its XML in bytes.

Usage: workbook_rows.py FILE
Exits with 1 when the zip file or any XML part in it is not whole.
"""
import sys
import zipfile
import xml.etree.ElementTree as ElementTree

ROW = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}row"


def main():
    try:
        with zipfile.ZipFile(sys.argv[1]) as book:
            if book.testzip() is not None:
                return 1
            sheets = sorted((name for name in book.namelist() if name.startswith("xl/worksheets/sheet")),
                            key=lambda name: int(name[len("xl/worksheets/sheet"):-len(".xml")]))
            rows = {}
            for name in book.namelist():
                if name.endswith(".xml") or name.endswith(".rels"):
                    with book.open(name) as part:
                        rows[name] = sum(1 for _, element in ElementTree.iterparse(part) if element.tag == ROW)
            for name in sheets:
                print(name, rows[name], book.getinfo(name).file_size)
    except (zipfile.BadZipFile, ElementTree.ParseError, OSError, ValueError):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
