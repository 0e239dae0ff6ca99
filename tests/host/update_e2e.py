#!/usr/bin/env python3
"""The update check end to end: the update test build of the Windows program
(SorvuKelmUpdateTest.exe) under wine against a local HTTPS release service.

The test build asks "localhost" on a fixed port, holds the test key's public
point, and records its question, warning and process start in the log instead
of showing boxes or starting PowerShell (update_stub_win32.cpp). This script
serves the release description, packages and manifests over TLS with a
certificate of a test certificate authority of its own. WinHTTP under wine
checks the server's chain against the Root store, so the test authority is
added to the current user's Root store of a wine prefix that belongs to this
test alone (in the state folder); the machine's trust store and the other
tests' prefix are never touched.

    update_e2e.py --exe EXE --runner wine --disc testdisc.cue --port N --state DIR --key KEY.pem CASE...
"""
import argparse
import fcntl
import hashlib
import http.server
import io
import os
import re
import shutil
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import release_sign  # noqa: E402

TAG = "v1.2.0"
NAME = "SorvuKelm-1.2.0-Portable.zip"
RELEASE_PATH = "/repos/sorvu-kelm/sorvu-kelm/releases/latest"
PACKAGE_PATH = "/download/" + NAME
QUESTION = ("update test: question [Sorvu Kelm update] A new version of Sorvu Kelm is available: v1.2.0 "
            "(you have 1.0.0).\n\nDownload and install it now? Your saves and settings are kept.")
WARNING = ("update test: warning [Sorvu Kelm update] The update could not be downloaded. "
           "The current version will start.")
POWERSHELL = "C:\\windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe"
STARTED = "disc image: "   # the start went on past the check to the disc


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


# ---------------------------------------------------------------------------
# The test certificate authority and the prefix that trusts it
# ---------------------------------------------------------------------------

def openssl(*words):
    subprocess.run(["openssl", *words], check=True, capture_output=True)


def make_certificates(folder):
    """A test authority and a server certificate for localhost signed by it."""
    os.makedirs(folder, exist_ok=True)
    at = lambda name: os.path.join(folder, name)  # noqa: E731
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", at("ca.key"), "-out", at("ca.pem"), "-days", "3650", "-subj", "/CN=Sorvu Kelm test CA",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", at("server.key"), "-out", at("server.csr"), "-subj", "/CN=localhost")
    with open(at("server.ext"), "w") as f:
        f.write("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                "keyUsage=critical,digitalSignature,keyEncipherment\n")
    openssl("x509", "-req", "-in", at("server.csr"), "-CA", at("ca.pem"), "-CAkey", at("ca.key"),
            "-CAcreateserial", "-out", at("server.pem"), "-days", "3650", "-extfile", at("server.ext"))
    openssl("x509", "-in", at("ca.pem"), "-outform", "DER", "-out", at("ca.der"))


def trust_in_prefix(runner, env, der, thumbprint):
    """Adds the authority to the prefix's current-user Root store as Windows keeps it in the
    registry: a key named by the certificate's SHA-1, whose "Blob" holds the certificate as a
    serialized property (id 32, the encoded certificate: id, 1, length, bytes; little-endian)."""
    key = "HKCU\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\" + thumbprint
    blob = struct.pack("<III", 32, 1, len(der)) + der
    subprocess.run([runner, "reg", "add", key, "/v", "Blob", "/t", "REG_BINARY", "/d", blob.hex(), "/f"],
                   env=env, check=True, capture_output=True, timeout=300)


def prepare(args):
    """The certificates (made once per state folder) and the prefix trusting their authority."""
    certs = os.path.join(args.state, "certs")
    if not os.path.isfile(os.path.join(certs, "ca.der")):
        shutil.rmtree(certs, ignore_errors=True)
        make_certificates(certs)
    # A second authority that nothing trusts, for the certificate check itself.
    if not os.path.isfile(os.path.join(args.state, "untrusted", "ca.der")):
        shutil.rmtree(os.path.join(args.state, "untrusted"), ignore_errors=True)
        make_certificates(os.path.join(args.state, "untrusted"))
    prefix = os.path.join(args.state, "wineprefix")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    # The marker names the authority the prefix trusts; a new one is added when it differs.
    with open(os.path.join(certs, "ca.der"), "rb") as f:
        der = f.read()
    thumbprint = hashlib.sha1(der).hexdigest().upper()
    marker = os.path.join(prefix, "sorvu_kelm_test_ca")
    trusted = open(marker).read().strip() if os.path.isfile(marker) else ""
    if trusted != thumbprint:
        trust_in_prefix(args.runner, env, der, thumbprint)
        with open(marker, "w") as f:
            f.write(thumbprint + "\n")
    return certs, env


# ---------------------------------------------------------------------------
# The release service
# ---------------------------------------------------------------------------

class Service:
    """A server on 127.0.0.1 (HTTPS unless `certs` is None): GET of a path in `files` answers 200
    with its bytes, of a path in `redirects` 302 to its address, any other 404. Every request is
    recorded with its user agent and Accept header."""

    def __init__(self, port, certs, files, redirects=None):
        self.files = files
        self.redirects = redirects or {}
        self.requests = []
        service = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                service.requests.append((self.path, self.headers.get("User-Agent"), self.headers.get("Accept")))
                if self.path in service.redirects:
                    self.send_response(302)
                    self.send_header("Location", service.redirects[self.path])
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                body = service.files.get(self.path)
                self.send_response(200 if body is not None else 404)
                body = body if body is not None else b"not here"
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *_):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.port = self.server.server_address[1]
        if certs:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(os.path.join(certs, "server.pem"), os.path.join(certs, "server.key"))
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()

    def paths(self):
        return [r[0] for r in self.requests]


def release(*urls):
    """A release description as the service writes it, with one asset per address."""
    assets = ",".join('{"name": "%s", "size": 1, "browser_download_url": "%s"}' % (u.rsplit("/", 1)[-1], u)
                      for u in urls)
    return ('{"url": "x", "tag_name": "%s", "name": "Sorvu Kelm %s", "assets": [%s], "body": "notes"}'
            % (TAG, TAG[1:], assets)).encode()


def package_bytes():
    """A small zip archive, as a release's package is."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        z.writestr("SorvuKelm/SorvuKelm.exe", bytes((i * 13 + 5) & 0xFF for i in range(4000)))
        z.writestr("SorvuKelm/readme.txt", "Sorvu Kelm 1.2.0\n")
    return out.getvalue()


def manifest_for(key, data, tmp, version=TAG, name=NAME):
    """The manifest signed with the test key; its version is the release's tag as written."""
    path = os.path.join(tmp, "package.bin")
    with open(path, "wb") as f:
        f.write(data)
    return release_sign.manifest(key, path, version, name)


# ---------------------------------------------------------------------------
# One run of the program
# ---------------------------------------------------------------------------

class Run:
    """The test build copied into a fresh program folder, run once with a window asked for
    (the check is skipped when headless) and the test disc on the command line."""

    def __init__(self, args, env, root):
        self.program_dir = os.path.join(root, "program")
        os.makedirs(self.program_dir)
        self.exe = os.path.join(self.program_dir, os.path.basename(args.exe))
        shutil.copy2(args.exe, self.exe)
        command = [args.runner, self.exe, "--frames", "1", args.disc]
        done = subprocess.run(command, cwd=self.program_dir, env=env, capture_output=True, timeout=600)
        self.status = done.returncode
        log = os.path.join(self.program_dir, "saves", "recomp.log")
        self.log = open(log, "rb").read().decode("utf-8", "replace").replace("\r\n", "\n") \
            if os.path.isfile(log) else ""
        self.update_dir = os.path.join(self.program_dir, "update")

    def has(self, text):
        return text in self.log

    def expect_log(self, *texts):
        for text in texts:
            expect(text in self.log, f"the log lacks {text!r}\n--- log:\n{self.log}")

    def expect_no_log(self, *texts):
        for text in texts:
            expect(text not in self.log, f"the log holds {text!r}\n--- log:\n{self.log}")

    def expect_went_on(self):
        """The check left the current version running: the start went on to the disc and no
        update was written."""
        self.expect_log(STARTED)
        self.expect_no_log("updating to", "update test: start")
        expect(not os.path.exists(os.path.join(self.update_dir, "package.zip")), "a package was written")


# ---------------------------------------------------------------------------
# Cases
# ---------------------------------------------------------------------------

def case_offline(args, env, certs, root):
    """No service answers: the one log line, no question, and the start goes on."""
    run = Run(args, env, root)
    run.expect_log("update check: no answer (offline?)")
    run.expect_no_log("update test: question", "update check: latest release")
    run.expect_went_on()


def case_untrusted(args, env, certs, root):
    """A server whose certificate no trusted authority signed is no answer at all: the check
    never turns certificate checks off."""
    untrusted = os.path.join(os.path.dirname(certs), "untrusted")
    service = Service(args.port, untrusted, {RELEASE_PATH: release("https://localhost" + PACKAGE_PATH)})
    try:
        run = Run(args, env, root)
    finally:
        service.close()
    expect(service.requests == [], f"requests {service.requests}")
    run.expect_log("update check: no answer (offline?)")
    run.expect_no_log("update test: question")
    run.expect_went_on()


def case_no_asset(args, env, certs, root):
    """A newer release without a portable package: no question at all. The request carries the
    updater's user agent and Accept header and asks for the configured repository."""
    service = Service(args.port, certs, {RELEASE_PATH: release(
        "https://localhost/download/SorvuKelm-1.2.0-portable.zip.sha256",
        "https://localhost/download/SorvuKelm-1.2.0-source.zip")})
    try:
        run = Run(args, env, root)
    finally:
        service.close()
    expect(service.requests == [(RELEASE_PATH, "SorvuKelmRecomp-Updater", "application/vnd.github+json")],
           f"requests {service.requests}")
    run.expect_log("update check: latest release v1.2.0, this is 1.0.0")
    run.expect_no_log("update test: question", "update test: warning")
    run.expect_went_on()


def failed_download(args, env, certs, root, package, manifest):
    """The package and manifest served as given: the question, then the warning, and the start
    goes on."""
    service = Service(args.port, certs, {RELEASE_PATH: release("https://localhost" + PACKAGE_PATH),
                                         PACKAGE_PATH: package, PACKAGE_PATH + ".manifest": manifest})
    try:
        run = Run(args, env, root)
    finally:
        service.close()
    run.expect_log(QUESTION, WARNING)
    run.expect_went_on()
    return service


def case_short_package(args, env, certs, root):
    """A package of 1,023 bytes, even with a manifest signed for it, is no package: the warning,
    without asking for the manifest."""
    package = bytes(range(256)) * 3 + bytes(255)
    expect(len(package) == 1023, "the short package is not 1,023 bytes")
    service = failed_download(args, env, certs, root, package, manifest_for(args.key, package, root))
    expect(service.paths() == [RELEASE_PATH, PACKAGE_PATH], f"requests {service.paths()}")


def case_bad_signature(args, env, certs, root):
    """A manifest whose signature does not hold under the test key: the warning, after both files
    were fetched."""
    package = package_bytes()
    manifest = manifest_for(args.key, package, root)
    at = manifest.index(b"signature=") + len(b"signature=") + 10
    manifest = manifest[:at] + (b"0" if manifest[at:at + 1] != b"0" else b"1") + manifest[at + 1:]
    service = failed_download(args, env, certs, root, package, manifest)
    expect(service.paths() == [RELEASE_PATH, PACKAGE_PATH, PACKAGE_PATH + ".manifest"],
           f"requests {service.paths()}")


def case_http_asset(args, env, certs, root):
    """A package offered over plain HTTP is dropped without a word after the Yes: nothing more is
    requested and nothing is written."""
    service = Service(args.port, certs, {RELEASE_PATH: release("http://localhost" + PACKAGE_PATH)})
    try:
        run = Run(args, env, root)
    finally:
        service.close()
    run.expect_log(QUESTION)
    run.expect_no_log("update test: warning")
    run.expect_went_on()
    expect(service.paths() == [RELEASE_PATH], f"requests {service.paths()}")


def case_good(args, env, certs, root):
    """A sound signed package: downloaded, written to update\\package.zip with the script beside
    it, and PowerShell started by its absolute path with the package's SHA-256; then the program
    ends with status 0 before the disc is looked for."""
    package = package_bytes()
    sha = hashlib.sha256(package).hexdigest()
    service = Service(args.port, certs, {RELEASE_PATH: release("https://localhost" + PACKAGE_PATH),
                                         PACKAGE_PATH: package,
                                         PACKAGE_PATH + ".manifest": manifest_for(args.key, package, root)})
    try:
        run = Run(args, env, root)
    finally:
        service.close()
    expect(service.paths() == [RELEASE_PATH, PACKAGE_PATH, PACKAGE_PATH + ".manifest"],
           f"requests {service.paths()}")
    run.expect_log(QUESTION, "updating to v1.2.0")
    run.expect_no_log("update test: warning", STARTED)
    expect(run.status == 0, f"exit status {run.status}\n--- log:\n{run.log}")
    with open(os.path.join(run.update_dir, "package.zip"), "rb") as f:
        expect(f.read() == package, "update\\package.zip is not the package")
    with open(os.path.join(run.update_dir, "apply_update.ps1"), "rb") as f:
        script = f.read().decode()
    expect(script.startswith("param([int]$ProcId, [string]$Zip, [string]$Dir, [string]$Exe, [string]$Sha256)"),
           "apply_update.ps1 does not start with the script's parameters")
    start = re.search(r"update test: start \[(.*?)\] \[(.*?)\] in \[(.*?)\]", run.log)
    expect(start is not None, f"no process start in the log\n--- log:\n{run.log}")
    application, line, folder = start.groups()
    expect(application == POWERSHELL, f"started {application!r}")
    shape = (r'"%s" -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File "(.*)\\update\\apply_update\.ps1" '
             r'-ProcId \d+ -Zip "(.*)\\update\\package\.zip" -Dir "(.*)" -Exe "(.*)" -Sha256 %s$'
             % (re.escape(POWERSHELL), sha))
    parts = re.match(shape, line)
    expect(parts is not None, f"command line {line!r}")
    expect(parts.group(1) == parts.group(2) == parts.group(3) == folder, f"folders in {line!r}")
    expect(parts.group(4).endswith("\\" + os.path.basename(args.exe)), f"program path in {line!r}")


def case_https_redirect(args, env, certs, root):
    """Release files may live elsewhere: a redirect to another HTTPS address is followed and the
    update goes ahead."""
    package = package_bytes()
    moved = "https://localhost:%d/moved/" % args.port
    service = Service(args.port, certs,
                      {RELEASE_PATH: release("https://localhost" + PACKAGE_PATH), "/moved/p": package,
                       "/moved/m": manifest_for(args.key, package, root)},
                      {PACKAGE_PATH: moved + "p", PACKAGE_PATH + ".manifest": moved + "m"})
    try:
        run = Run(args, env, root)
    finally:
        service.close()
    expect(service.paths() == [RELEASE_PATH, PACKAGE_PATH, "/moved/p", PACKAGE_PATH + ".manifest", "/moved/m"],
           f"requests {service.paths()}")
    run.expect_log(QUESTION, "updating to v1.2.0")
    expect(run.status == 0, f"exit status {run.status}\n--- log:\n{run.log}")


def case_http_redirect(args, env, certs, root):
    """A redirect from HTTPS to plain HTTP is not followed: the plain server is never asked, the
    warning shows and the start goes on."""
    plain = Service(0, None, {"/p": package_bytes()})
    try:
        service = Service(args.port, certs, {RELEASE_PATH: release("https://localhost" + PACKAGE_PATH)},
                          {PACKAGE_PATH: "http://localhost:%d/p" % plain.port})
        try:
            run = Run(args, env, root)
        finally:
            service.close()
    finally:
        plain.close()
    expect(plain.requests == [], f"the plain server was asked for {plain.paths()}")
    expect(service.paths() == [RELEASE_PATH, PACKAGE_PATH], f"requests {service.paths()}")
    run.expect_log(QUESTION, WARNING)
    run.expect_went_on()


CASES = {name[5:]: fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--disc", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--state", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("cases", nargs="*", help="cases to run (all when none): " + ", ".join(sorted(CASES)))
    args = parser.parse_args()
    for name in ("exe", "disc", "state", "key"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    unknown = [c for c in args.cases if c not in CASES]
    if unknown:
        parser.error("no such case: " + ", ".join(unknown))
    os.makedirs(args.state, exist_ok=True)
    # The port is fixed in the test build: runs from other build trees on this machine wait.
    with open(os.path.join(tempfile.gettempdir(), f"sorvu_kelm_update_e2e_{args.port}.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        certs, env = prepare(args)
        failed = 0
        for name in args.cases or sorted(CASES):
            root = tempfile.mkdtemp(prefix="sk_update_")
            try:
                CASES[name](args, env, certs, root)
                print(f"{name}: passed")
            except Failure as failure:
                print(f"{name}: FAILED: {failure}")
                failed += 1
            finally:
                shutil.rmtree(root, ignore_errors=True)
        # The prefix's wine server is this test's own: end it rather than leave it waiting.
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
