# 300 files in two folders: the walk meets A/F000-F149, then B/F150-F299.
def describe():
    entries = []
    for i in range(300):
        folder = "A" if i < 150 else "B"
        entries.append({"file": f"{folder}/F{i:03d}", "text": f"file {i}"})
    entries.append({"file": "C/LATE", "text": "beyond the 256th"})
    return {"volume": "MANY", "entries": entries}
