#!/usr/bin/env python3
"""Release signing for the update check.

  release_sign.py keygen KEY.pem        make a P-256 key pair; prints the public
                                        point as the C array for host/update_keys.h
  release_sign.py public KEY.pem        print that array again
  release_sign.py sign KEY.pem PACKAGE VERSION [FILE_NAME]
                                        print the signed manifest of PACKAGE
                                        (FILE_NAME defaults to PACKAGE's name)

The manifest is published beside the package as "<package name>.manifest".
Uses the openssl command line, so nothing beyond python3 and openssl is needed.
"""
import hashlib
import os
import subprocess
import sys


def openssl(*args, data=None):
    return subprocess.run(["openssl", *args], input=data, capture_output=True, check=True).stdout


def public_point(key):
    der = openssl("ec", "-in", key, "-pubout", "-outform", "DER")
    # SubjectPublicKeyInfo of a P-256 key ends with 04 || X || Y.
    if len(der) < 65 or der[-65] != 4:
        sys.exit("not an uncompressed P-256 public key")
    return der[-64:]


def c_array(point):
    rows = []
    for i in range(0, 64, 16):
        rows.append("    " + ", ".join("0x%02x" % b for b in point[i:i + 16]) + ",")
    return "\n".join(rows)


def der_int(data, pos):
    if data[pos] != 0x02:
        raise ValueError("DER integer expected")
    n = data[pos + 1]
    value = int.from_bytes(data[pos + 2:pos + 2 + n], "big")
    return value, pos + 2 + n


def raw_signature(der):
    # ECDSA-Sig-Value ::= SEQUENCE { r INTEGER, s INTEGER } (short lengths for P-256)
    if der[0] != 0x30:
        raise ValueError("DER sequence expected")
    r, pos = der_int(der, 2)
    s, _ = der_int(der, pos)
    return r.to_bytes(32, "big") + s.to_bytes(32, "big")


def manifest(key, package, version, file_name):
    with open(package, "rb") as f:
        data = f.read()
    body = ("sorvu-kelm-manifest 1\nversion=%s\nfile=%s\nsize=%d\nsha256=%s\n"
            % (version, file_name, len(data), hashlib.sha256(data).hexdigest())).encode()
    sig = raw_signature(openssl("dgst", "-sha256", "-sign", key, data=body))
    return body + b"signature=" + sig.hex().encode() + b"\n"


def main(argv):
    if len(argv) == 3 and argv[1] == "keygen":
        openssl("ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", argv[2])
        os.chmod(argv[2], 0o600)
        print(c_array(public_point(argv[2])))
    elif len(argv) == 3 and argv[1] == "public":
        print(c_array(public_point(argv[2])))
    elif len(argv) in (5, 6) and argv[1] == "sign":
        name = argv[5] if len(argv) == 6 else os.path.basename(argv[3])
        sys.stdout.buffer.write(manifest(argv[2], argv[3], argv[4], name))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
