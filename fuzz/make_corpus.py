#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

The seeds come from files the program itself wrote: an archive of three cards
saved in the card editor and the whole-archive export of it, both kept in
fuzz/corpus/sources/. The inputs with which fuzzing once found a fault are kept
as they are in fuzz/corpus/sources/found/<target>/ and copied in as found-*. Each seed is encoded the way its target reads its
input: fuzz_record takes two bytes of day offset and a record; the other
targets read through FuzzedDataProvider, which takes byte strings from the
front of the input and numbers and texts from its back.

Usage: python3 fuzz/make_corpus.py   (the seeds are replaced)
"""
import datetime
import html
import re
import shutil
from pathlib import Path

FUZZ = Path(__file__).resolve().parent
SOURCES = FUZZ / "corpus" / "sources"
RECORD_SIZE = 1265
CAPACITIES = [10, 2, 2, 5, 3, 50, 250, 250, 50, 30, 30, 50, 250, 15, 250, 2]
SEARCHED_FIELDS = [0, 3, 5, 6, 7, 8, 9, 10, 12, 14]  # Data, Ora, Tipologia ... Note


class Input:
    """An input as FuzzedDataProvider reads it."""

    def __init__(self):
        self.front = bytearray()
        self.back = []  # bytes in the order they are taken from the end

    def number(self, value, low, high, width):
        """ConsumeIntegralInRange<T>(low, high) giving value, T of width bytes."""
        span, offset, count = high - low, 0, 0
        while offset < width * 8 and span >> offset > 0:
            count, offset = count + 1, offset + 8
        for k in reversed(range(count)):
            self.back.append((value - low) >> (8 * k) & 0xFF)

    def flag(self, value):
        self.number(int(value), 0, 255, 1)

    def byte_string(self, data):
        self.front += data

    def text(self, text, max_length):
        """fuzz::consumeText: Latin-1 characters, or UTF-16 units when wide."""
        wide = any(ord(c) > 0xFF for c in text)
        self.flag(wide)
        self.number(len(text), 0, max_length, 8)
        for c in text:
            self.number(ord(c), 0, 0xFFFF if wide else 0xFF, 2 if wide else 1)

    def slice(self, text, start, length, swap_case=False):
        """fuzz::consumeSliceOf, the slice's letters swapped in case or not."""
        self.number(start, 0, len(text), 8)
        self.number(length, 0, len(text) - start, 8)
        for c in text[start:start + length]:
            if c.isascii() and c.isalpha():
                self.flag(swap_case)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def records():
    data = (SOURCES / "Archivio_Scadenze.pro").read_bytes()
    return [data[k:k + RECORD_SIZE] for k in range(0, len(data) - RECORD_SIZE + 1, RECORD_SIZE)]


def fields(record):
    texts, at = [], 0
    for capacity in CAPACITIES:
        length = min(record[at], capacity)
        texts.append(record[at + 1:at + 1 + length].decode("cp1252"))
        at += 1 + capacity
    return texts


def with_length_bytes(record, value):
    damaged, at = bytearray(record), 0
    for capacity in CAPACITIES:
        damaged[at] = value
        at += 1 + capacity
    return bytes(damaged)


def record_seeds(cards):
    def seed(today, record):
        offset = (today - datetime.date(2014, 3, 10)).days + 32768
        return offset.to_bytes(2, "big") + record

    day = datetime.date(2026, 12, 10)  # the day the cards were saved
    return {
        "card-pending": seed(day, cards[0]),
        "card-imminent": seed(datetime.date(2026, 12, 14), cards[0]),
        "card-expired": seed(datetime.date(2027, 1, 10), cards[0]),
        "card-no-mobile": seed(day, cards[1]),
        "card-fulfilled": seed(day, cards[2]),
        "truncated-record": seed(day, cards[1][:700]),
        "length-over-capacity": seed(day, with_length_bytes(cards[0], 0xFF)),
        "zero-record": seed(day, bytes(RECORD_SIZE)),
        "all-0xff-record": seed(day, b"\xff" * RECORD_SIZE),
    }


def archive_seed(first, file_records, fragment, steps):
    """fuzz_archive: a file whose record 0 is first, then steps on it."""
    data = Input()
    data.number(file_records, 0, 150, 4)
    data.number(fragment, 0, RECORD_SIZE - 1, 4)
    data.byte_string(bytes(b ^ 1 for b in first))  # record k is the seed xor (37k + 1)
    count = file_records
    for step in steps:
        kind = step[0]
        data.number(["read", "seek", "write", "append"].index(kind), 0, 3, 4)
        if kind == "read" and step[1] is not None:
            data.number(step[1], 0, 2, 4)  # readNext, readNextInto, readNextBytes
        elif kind == "seek":
            data.number(step[1], -1, count + 2, 4)
        elif kind in ("write", "append"):
            data.number(len(step[1]), 0, RECORD_SIZE, 4)
            data.byte_string(step[1])
            count += kind == "append"
    return data.bytes()


def archive_seeds(cards):
    def reads(count):
        return [("read", k % 3) for k in range(count)]

    return {
        # One card and a record cut short; two cards appended over the fragment.
        "truncated-tail": archive_seed(cards[2], 1, 700, reads(1) + [("read", None), ("append", cards[0]),
                                       ("append", cards[1]), ("seek", 0)] + reads(3) + [("read", None)]),
        # Record 0 with every length byte over its capacity, two records
        # derived from it; one overwritten with a real card.
        "length-over-capacity": archive_seed(with_length_bytes(cards[0], 0xFF), 3, 0, reads(3) + [
            ("read", None), ("seek", 1), ("write", cards[1]), ("seek", 0)] + reads(3)),
        # A card of the archive read, overwritten with another and read back.
        "overwrite": archive_seed(cards[1], 1, 0, reads(1) + [("seek", 0), ("write", cards[2]), ("seek", 0),
                                  ("read", 0), ("seek", 3), ("append", cards[0]), ("seek", 1), ("read", 1)]),
    }


def amount_seeds(cards):
    texts = ["1250,5", "1250,50", "0,00", "1.250,00", "12,3", " 45 ", "0,005", ",5", "5,", "007", "12,3,4",
             "abc", "", "99999999999999,99", "\u20ac 10"]
    texts += [fields(card)[13] for card in cards]
    seeds = {}
    for k, text in enumerate(dict.fromkeys(texts)):
        data = Input()
        data.text(text, 40)
        seeds["%02d-%s" % (k, re.sub(r"[^0-9A-Za-z]+", "_", text).strip("_") or "empty")] = data.bytes()
    return seeds


def search_seed(card, criteria):
    """checkSearch: the card, then per searched field blanks, a text or a slice."""
    data = Input()
    data.number(0, 0, 2, 4)
    texts = fields(card)
    for text, capacity in zip(texts, CAPACITIES):
        data.text(text, capacity)
    for field in SEARCHED_FIELDS:
        criterion = criteria.get(field, "")
        data.flag(isinstance(criterion, tuple))
        if isinstance(criterion, tuple):
            data.slice(texts[field], *criterion)
        else:
            data.text(criterion, 12)
    return data.bytes()


def find_seed(lines, text, selected, repeated):
    """checkFind: the lines, a text sought among them, the selection, the last key."""
    data = Input()
    data.number(1, 0, 2, 4)
    data.number(len(lines), 0, 8, 8)
    for line in lines:
        data.text(line[:24], 24)
    data.flag(False)
    data.text(text, 6)
    data.number(selected, -1, len(lines), 4)
    data.flag(repeated)
    if not repeated:
        data.text("", 6)
    return data.bytes()


def order_seed(a, b):
    data = Input()
    data.number(2, 0, 2, 4)
    data.text(a, 16)
    data.flag(False)
    data.text(b, 16)
    return data.bytes()


def search_seeds(cards, lines):
    return {
        "criteria-type-and-reason": search_seed(cards[0], {5: "pagamento", 6: "MUTUO"}),
        "criteria-slices": search_seed(cards[1], {0: (0, 5), 12: (0, 6, True), 8: "bianchi"}),
        "criteria-not-matching": search_seed(cards[1], {8: "bianchi", 14: "terzo piano"}),
        "criteria-blanks-only": search_seed(cards[2], {9: "   ", 10: "347"}),
        "find-date": find_seed(lines, "25/12", -1, False),
        "find-again": find_seed(lines, "2026", 0, True),
        "order-folded": order_seed("Rata mutuo casa", "rata MUTUO"),
    }


def export_rows():
    document = (SOURCES / "Riepilogo_Scadenze.xls").read_bytes().decode("cp1252")
    rows = re.findall(r"<tr>(.*?)</tr>", document)[1:]  # after the column titles
    return [[html.unescape(cell) for cell in re.findall(r"<td[^>]*>(.*?)</td>", row)] for row in rows]


def spreadsheet_seed(rows):
    """The whole-archive sheet with these rows, each cell cut to what the target types."""
    data = Input()
    data.number(0, 0, 3, 4)
    data.number(len(rows), 0, 6, 8)
    for row in rows:
        for cell in row + [""]:  # the fourteenth column is not on this sheet
            data.flag(cell != "")
            if cell:
                data.text(cell[:12], 12)
    return data.bytes()


def spreadsheet_seeds():
    rows = export_rows()
    seeds = {"export-all-rows": spreadsheet_seed(rows), "export-empty": spreadsheet_seed([])}
    for k, row in enumerate(rows):
        seeds["export-row-%d" % (k + 1)] = spreadsheet_seed([row])
    return seeds


def sheet_value_seeds(cards):
    """Dates, times and amounts as the export wrote them and as cards hold them, and their edges."""
    texts = []
    for row in export_rows():
        texts += [row[0], row[1], row[10]]
    for card in cards:
        texts += [fields(card)[k] for k in (0, 3, 13)]
    texts += ["1.250,50", "-3,5", " 07:05 ", "7:05", "24:00", "23:60", "29/02/2024", "29/02/2023", "28/02/1900",
              "01/03/1900", "1/3/1900", "31/04/2026", "1234567890123,45", "12345678901234,56", "1.25,00", "-0,00"]
    seeds = {}
    for k, text in enumerate(dict.fromkeys(texts)):
        data = Input()
        data.text(text, 40)
        seeds["%02d-%s" % (k, re.sub(r"[^0-9A-Za-z]+", "_", text).strip("_") or "empty")] = data.bytes()
    return seeds


def workbook_seed(rows, columns, sheet_rows):
    """The grid of these rows, in worksheets of sheet_rows rows with the header."""
    data = Input()
    data.flag(columns == 14)
    data.number(sheet_rows, 2, 4, 4)
    data.number(len(rows), 0, 6, 4)
    for row in rows:
        for cell in (row + [""])[:columns]:
            data.flag(cell != "")
            if cell:
                data.text(cell[:40], 40)
    return data.bytes()


def workbook_seeds():
    rows = export_rows()
    seeds = {"export-all-rows": workbook_seed(rows, 13, 4), "export-sheet-each-row": workbook_seed(rows, 13, 2),
             "export-14-columns": workbook_seed(rows, 14, 3), "export-empty": workbook_seed([], 13, 4)}
    for k, row in enumerate(rows):
        seeds["export-row-%d" % (k + 1)] = workbook_seed([row], 13, 4)
    return seeds


def calendar_seed(texts):
    data = Input()
    for text, capacity in zip(texts, CAPACITIES):
        data.text(text, capacity)
    return data.bytes()


def calendar_seeds(cards):
    seeds = {"card-%d" % (k + 1): calendar_seed(fields(card)) for k, card in enumerate(cards)}
    edited = fields(cards[0])
    edited[1], edited[2] = "09", "30"  # at a time of day
    edited[5] = "Pagamento; Tasse, casa"
    edited[6] = "Rata\r\nmutuo; casa, \\ acconto"
    seeds["card-at-time-with-categories"] = calendar_seed(edited)
    edited[0] = "31/02/2026"
    seeds["card-without-date"] = calendar_seed(edited)
    return seeds


COMMAND_WORDS = ["--esporta", "--vista", "archivio", "imminenti", "giorno", "mese", "--help", "-h", "--version", "-v"]
COMMAND_EXTENSIONS = [".ics", ".xls", ".xlsx", ".XLSX", "", ".pdf"]


def command_line_seed(arguments):
    """fuzz_command_line: each argument a word, a date, a month, a file name or a text."""
    data = Input()
    data.number(len(arguments), 0, 6, 4)
    kinds = len(COMMAND_WORDS) + 4
    for argument in arguments:
        date = re.fullmatch(r"(\d\d)/(\d\d)/(\d{4})", argument)
        month = re.fullmatch(r"(\d\d)/(\d{4})", argument)
        file = re.fullmatch(r"(--esporta=)?([^/]*?)(\.ics|\.xlsx|\.xls|\.XLSX|\.pdf|)", argument)
        if argument in COMMAND_WORDS:
            data.number(COMMAND_WORDS.index(argument), 0, kinds, 8)
        elif date:
            data.number(len(COMMAND_WORDS), 0, kinds, 8)
            data.number(int(date[1]), 0, 39, 4)
            data.number(int(date[2]), 0, 19, 4)
            data.number(int(date[3]), 1890, 2110, 4)
        elif month:
            data.number(len(COMMAND_WORDS) + 1, 0, kinds, 8)
            data.number(int(month[1]), 0, 19, 4)
            data.number(int(month[2]), 1890, 2110, 4)
        elif file and (file[1] or file[3]):
            data.number(len(COMMAND_WORDS) + (3 if file[1] else 2), 0, kinds, 8)
            data.text(file[2], 16)
            data.number(COMMAND_EXTENSIONS.index(file[3]), 0, len(COMMAND_EXTENSIONS) - 1, 8)
        else:
            data.number(len(COMMAND_WORDS) + 4, 0, kinds, 8)
            data.text(argument, 24)
    return data.bytes()


def command_line_seeds():
    """The examples of the program's help and README, and arguments it refuses."""
    runs = {
        "calendar": ["--esporta", "Scadenze.ics"],
        "month": ["--esporta", "Luglio.xls", "--vista", "mese", "07/2014"],
        "archive": ["--esporta", "Riepilogo_Scadenze.xls", "--vista", "archivio"],
        "day-workbook": ["--vista", "giorno", "18/12/2026", "--esporta", "Giorno.xlsx"],
        "imminent-equals": ["--vista", "imminenti", "--esporta=Imminenti.XLSX"],
        "help": ["--help"],
        "version": ["-v"],
        "no-file": ["--esporta"],
        "unknown-view": ["--vista", "settimana", "--esporta", "Scadenze.xls"],
        "no-extension": ["--esporta", "Scadenze"],
        "unknown-format": ["--esporta", "Scadenze.pdf"],
        "extra-word": ["--esporta", "Scadenze.ics", "Milano"],
        "no-such-day": ["--vista", "giorno", "31/02/2026", "--esporta", "Giorno.ics"],
        "day-without-date": ["--esporta", "Giorno.ics", "--vista", "giorno"],
    }
    return {name: command_line_seed(arguments) for name, arguments in runs.items()}


def summary_line(card):
    texts = fields(card)
    return "Data: %s  Ora: %s" % (texts[0], texts[3])


def main():
    cards = records()
    lines = [summary_line(card) for card in cards]
    corpus = {
        "fuzz_record": record_seeds(cards),
        "fuzz_archive": archive_seeds(cards),
        "fuzz_amount": amount_seeds(cards),
        "fuzz_search": search_seeds(cards, lines),
        "fuzz_spreadsheet": spreadsheet_seeds(),
        "fuzz_sheet_values": sheet_value_seeds(cards),
        "fuzz_workbook": workbook_seeds(),
        "fuzz_calendar": calendar_seeds(cards),
        "fuzz_command_line": command_line_seeds(),
    }
    for target, seeds in corpus.items():
        folder = FUZZ / "corpus" / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for name, data in seeds.items():
            assert len(data) <= 4096, (target, name)  # fuzz.sh's -max_len would cut it
            (folder / name).write_bytes(data)
        found = SOURCES / "found" / target
        for path in sorted(found.glob("*")) if found.is_dir() else []:
            shutil.copyfile(path, folder / ("found-" + path.name))


if __name__ == "__main__":
    main()
