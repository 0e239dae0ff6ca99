#!/usr/bin/env python3
"""Makes the update check's test fixtures with the release tool and the test
key: a 3,000-byte package, the test key's public point, and manifests signed
for the versions and file names the tests use.

  make_update_fixtures.py OUT_DIR
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tools"))
import release_sign  # noqa: E402

KEY = os.path.join(here, "update_test_key.pem")
NAME = "SK-1.2.0-portable.zip"
SIGNED = [("1.2.0", NAME), ("1.1.0", NAME), ("0.9.9", NAME), ("1.0.0", NAME),
          ("1.2.0", "SK-1.2.0-other.zip")]


def main(out):
    os.makedirs(out, exist_ok=True)
    package = os.path.join(out, NAME)
    with open(package, "wb") as f:
        f.write(bytes((i * 7 + 3) & 0xFF for i in range(3000)))
    with open(os.path.join(out, "public.bin"), "wb") as f:
        f.write(release_sign.public_point(KEY))
    for version, name in SIGNED:
        with open(os.path.join(out, "%s_%s.manifest" % (version, name)), "wb") as f:
            f.write(release_sign.manifest(KEY, package, version, name))


if __name__ == "__main__":
    main(sys.argv[1])
