# Directory records and sizes that do not add up.
#
# G holds 44 files with 3-letter names (records of 46 bytes): its first
# sector takes the two own records (44 bytes each) and 42 files, ending at
# offset 2020; the last two files go to its second sector, ending at 92.
# Garbage is then written behind the last record of both sectors: a record
# of 46 bytes at 2020 that would run past the sector's end, and at 92 a
# 40-byte record whose name would run past the record.
def describe():
    entries = [{"file": f"G/F{i:02d}", "text": f"g{i}"} for i in range(44)]
    entries += [
        {"file": "HUGE", "text": "huge", "record_size": 0xFFFFFFFF},
        {"file": "GONE", "text": "gone", "record_lsn": 0xFFFFFF00},
        {"file": "TAIL", "size": 3000, "record_size": 100000},
    ]
    record_past_sector = "2e" + "ab" * 27
    name_past_record = "28" + "00" * 31 + "c8" + "41" * 7
    return {
        "volume": "DAMAGED",
        "entries": entries,
        "patches": [
            {"dir": "G", "sector": 0, "offset": 2020, "hex": record_past_sector},
            {"dir": "G", "sector": 1, "offset": 92, "hex": name_past_record},
        ],
    }
