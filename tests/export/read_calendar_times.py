#!/usr/bin/env python3
"""Reads the start of each event of a calendar file with two readers that are
not the one that wrote it, Python's icalendar (which takes a zone it knows by
name from its own database) and vobject (which builds the zone from the
file's description), and gives, for each card's wall-clock time, the instant
the system's zone of that name makes of it as RFC 5545 reads a local time (the
first of a repeated time, a skipped time by the offset before the skip).

Usage: read_calendar_times.py FILE ZONE YYYY-MM-DDTHH:MM...
The times are those of cards 1, 2, ... in order. Prints a JSON object:
"errors", the error each reader that could not read the file met, and
"cards", one object for each card: "expected", "icalendar" and "vobject",
each an instant in UTC ("missing" where a reader found no event of the card).
Exit status 3 when a reader is missing.
"""
import datetime
import json
import sys
import zoneinfo

try:
    import icalendar
    import vobject
except ImportError:
    sys.exit(3)


def utc_text(start):
    return start.astimezone(datetime.timezone.utc).strftime('%Y-%m-%dT%H:%M:%SZ')


def card_number(uid):
    return int(str(uid).split('-')[1])


def icalendar_starts(text):
    calendar = icalendar.Calendar.from_ical(text)
    return {card_number(e['UID']): utc_text(e['DTSTART'].dt) for e in calendar.walk('VEVENT')}


def vobject_starts(text):
    calendar = vobject.readOne(text.decode('utf-8'))
    return {card_number(e.uid.value): utc_text(e.dtstart.value) for e in getattr(calendar, 'vevent_list', [])}


def main():
    path, zone = sys.argv[1], zoneinfo.ZoneInfo(sys.argv[2])
    with open(path, 'rb') as file:
        text = file.read()
    readers = {'icalendar': icalendar_starts, 'vobject': vobject_starts}
    starts, errors = {}, {}
    for name, reader in readers.items():
        try:
            starts[name] = reader(text)
        except Exception as error:  # a file the reader cannot read
            starts[name], errors[name] = {}, repr(error)
    cards = []
    for number, wall in enumerate(sys.argv[3:], start=1):
        card = {'expected': utc_text(datetime.datetime.fromisoformat(wall).replace(tzinfo=zone, fold=0))}
        for name in readers:
            card[name] = starts[name].get(number, 'missing')
        cards.append(card)
    print(json.dumps({'errors': errors, 'cards': cards}))


main()
