#!/usr/bin/env python3
"""The real Thunderbird loads the orders that quenmarch-cli writes.

Each case makes a profile of its own (mail accounts on 127.0.0.1 port 1 with
every mail check off, Local Folders, one account with two identities, prefs
that keep Thunderbird quiet), rewrites it with `quenmarch-cli order`, starts
`thunderbird --headless --marionette` in a network namespace that has only
loopback, asks it through Marionette which accounts it loaded and in which
order, quits it through Marionette and checks the order it wrote back.

Usage: thunderbird_interop.py QUENMARCH_CLI
Exit status 0 when every case passed, 77 when skipped (no thunderbird, outside
CI), 1 otherwise. With the environment variable CI set, a missing thunderbird
or network namespace is a failure, not a skip.
"""

import concurrent.futures
import contextlib
import fcntl
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from marionette import Marionette  # noqa: E402

SKIP = 77
INSIDE_NAMESPACE = "QUENMARCH_INTEROP_IN_NAMESPACE"
ORDER_KEY = "mail.accountmanager.accounts"

QUIET_PREFS = {
    "marionette.port": 0,
    "remote.prefs.recommended": False,
    "toolkit.startup.max_resumed_crashes": -1,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.socks": "127.0.0.1",
    "network.proxy.socks_port": 9,
    "network.proxy.no_proxies_on": "",
    "network.trr.mode": 5,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.update.auto": False,
    "app.update.enabled": False,
    "app.update.disabledForTesting": True,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "mail.shell.checkDefaultClient": False,
    "mailnews.start_page.enabled": False,
    "mail.provider.enabled": False,
    "mail.rights.version": 1,
    "mail.spotlight.firstRunDone": True,
    "mail.winsearch.firstRunDone": True,
    "extensions.update.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
}

# Mail accounts on a port where nothing listens. Account 1 has two identities;
# account 4 is Local Folders.
ACCOUNTS = [
    ("1", "imap", "127.0.0.1", "ann", ["id1", "id2"]),
    ("2", "pop3", "127.0.0.1", "bob", ["id3"]),
    ("3", "nntp", "127.0.0.1", "news", ["id4"]),
    ("4", "none", "Local Folders", "nobody", []),
]


def in_ci():
    return bool(os.environ.get("CI"))


def js_value(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def pref(name, value):
    return f"user_pref({js_value(name)}, {js_value(value)});"


def profile_lines(order_lines):
    """The lines of a prefs.js; order_lines are put where Thunderbird puts its own."""
    lines = ["// Mozilla User Preferences", "", "// A profile made by the interop test.", ""]
    entries = []
    for number, kind, host, user, identities in ACCOUNTS:
        server = f"mail.server.server{number}"
        entries.append((f"mail.account.account{number}.server", f"server{number}"))
        if identities:
            entries.append((f"mail.account.account{number}.identities", ",".join(identities)))
        entries += [
            (f"{server}.type", kind),
            (f"{server}.hostname", host),
            (f"{server}.userName", user),
            (f"{server}.name", f"{kind} account {number}"),
            (f"{server}.login_at_startup", False),
            (f"{server}.check_new_mail", False),
            (f"{server}.download_on_biff", False),
        ]
        if kind != "none":
            entries.append((f"{server}.port", 1))
    for number in range(1, 5):
        entries += [
            (f"mail.identity.id{number}.fullName", f"Person {number}"),
            (f"mail.identity.id{number}.useremail", f"person{number}@example.invalid"),
            (f"mail.identity.id{number}.smtpServer", "smtp1"),
        ]
    entries += [
        ("mail.smtpservers", "smtp1"),
        ("mail.smtp.defaultserver", "smtp1"),
        ("mail.smtpserver.smtp1.hostname", "127.0.0.1"),
        ("mail.smtpserver.smtp1.port", 1),
        ("mail.accountmanager.defaultaccount", "account1"),
        ("mail.accountmanager.localfoldersserver", "server4"),
        ("mail.account.lastKey", 4),
    ]
    entries += sorted(QUIET_PREFS.items())
    body = [pref(name, value) for name, value in sorted(entries)]
    # The order line sits in name order, as Thunderbird writes it.
    at = next(i for i, line in enumerate(body) if line > f'user_pref("{ORDER_KEY}"')
    return lines + body[:at] + order_lines + body[at:]


def order_line(keys):
    return pref(ORDER_KEY, ",".join(keys))


def order_values(data):
    """Every value of the order key in the file, in file order."""
    found = re.findall(rb'user_pref\("mail\.accountmanager\.accounts",\s*"([^"]*)"\);', data)
    return [value.decode() for value in found]


def bring_up_loopback():
    """A new network namespace has its loopback down."""
    siocgifflags, siocsifflags, iff_up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        request = struct.pack("16sH22x", b"lo", 0)
        flags = struct.unpack("16sH22x", fcntl.ioctl(sock, siocgifflags, request))[1]
        fcntl.ioctl(sock, siocsifflags, struct.pack("16sH22x", b"lo", flags | iff_up))


def only_loopback():
    names = [name for _, name in socket.if_nameindex()]
    return names == ["lo"]


@contextlib.contextmanager
def paused(pid):
    """Stops the process (all its threads) for the block, then lets it go on."""
    os.kill(pid, signal.SIGSTOP)
    try:
        deadline = time.monotonic() + 10
        while not all_threads_stopped(pid):
            check(time.monotonic() < deadline, f"process {pid} did not stop")
            time.sleep(0.01)
        yield
    finally:
        os.kill(pid, signal.SIGCONT)


def all_threads_stopped(pid):
    states = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as source:
                states.append(source.read().rsplit(")", 1)[1].split()[0])
        except OSError:
            pass  # the thread ended
    return all(state == "T" for state in states)


class CaseFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CaseFailure(message)


class Profile:
    def __init__(self, root, name, thunderbird, cli):
        self.folder = os.path.join(root, name)
        self.home = os.path.join(root, name + "-home")
        self.prefs = os.path.join(self.folder, "prefs.js")
        self.thunderbird = thunderbird
        self.cli = cli
        self.log = os.path.join(root, name + ".log")
        os.makedirs(self.folder)
        for sub in ("config", "cache", "tmp"):
            os.makedirs(os.path.join(self.home, sub))

    def write(self, lines, line_end="\n"):
        with open(self.prefs, "wb") as out:
            out.write("".join(line + line_end for line in lines).encode())

    def read(self, name="prefs.js"):
        with open(os.path.join(self.folder, name), "rb") as source:
            return source.read()

    def order(self, numbers):
        """Runs quenmarch-cli order; returns (status, stdout, stderr)."""
        return self.run_cli("order", numbers)

    def run_cli(self, command, *words):
        """Runs quenmarch-cli COMMAND PREFS WORDS...; returns (status, stdout, stderr)."""
        result = subprocess.run([self.cli, command, self.prefs, *words],
                                capture_output=True, timeout=30)
        return result.returncode, result.stdout.decode(errors="replace"), \
            result.stderr.decode(errors="replace")

    def order_ok(self, numbers):
        """quenmarch-cli order must succeed and keep an exact backup."""
        before = self.read()
        status, out, err = self.order(numbers)
        check(status == 0, f"order {numbers} failed ({status}): {err.strip()}")
        backup = out.strip().splitlines()[-1] if out.strip() else ""
        check(os.path.isfile(backup), f"order printed no backup name: {out!r}")
        with open(backup, "rb") as source:
            check(source.read() == before, "the backup differs from the file before the save")
        values = order_values(self.read())
        check(values, "the saved file has no order line")
        check(len(set(values)) == 1, f"the saved file has different order lines: {values}")
        return values[-1].split(",")

    def environment(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("MOZ_", "XDG_", "DISPLAY", "WAYLAND"))}
        env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   TMPDIR=os.path.join(self.home, "tmp"), MOZ_HEADLESS="1",
                   MOZ_CRASHREPORTER_DISABLE="1", DISPLAY="", WAYLAND_DISPLAY="")
        return env

    def run_thunderbird(self, while_running=None):
        """Starts Thunderbird on the profile, returns the account keys it loaded
        in order, and quits it cleanly. while_running is called meanwhile."""
        port_file = os.path.join(self.folder, "MarionetteActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        with open(self.log, "ab") as log:
            process = subprocess.Popen(
                [self.thunderbird, "--headless", "--no-remote", "--profile", self.folder,
                 "--marionette", "--remote-allow-system-access"],
                env=self.environment(), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        client = None
        try:
            deadline = time.monotonic() + 40
            port = None
            while port is None:
                check(process.poll() is None, f"thunderbird exited early ({process.returncode})")
                check(time.monotonic() < deadline, "thunderbird opened no Marionette port")
                try:
                    with open(port_file) as source:
                        port = int(source.read().strip())
                except (OSError, ValueError):
                    time.sleep(0.05)
            client = Marionette(port)
            client.start_chrome_session()
            loaded = client.execute(
                'const { MailServices } = ChromeUtils.importESModule('
                '"resource:///modules/MailServices.sys.mjs");'
                'return MailServices.accounts.accounts.map(a => [a.key, a.identities.length]);')
            self.default_account = client.execute(
                'const { MailServices } = ChromeUtils.importESModule('
                '"resource:///modules/MailServices.sys.mjs");'
                'const account = MailServices.accounts.defaultAccount;'
                'return account ? account.key : null;')
            # The other orders: each account's identities (the From list offers
            # them in this order, the first as the default) and the outgoing
            # servers.
            self.lists = client.execute(
                'const { MailServices } = ChromeUtils.importESModule('
                '"resource:///modules/MailServices.sys.mjs");'
                'const outgoing = MailServices.outgoingServer;'
                'return {'
                '  identities: Object.fromEntries(MailServices.accounts.accounts.map('
                '    a => [a.key, a.identities.map(i => i.key)])),'
                '  defaultIdentities: Object.fromEntries(MailServices.accounts.accounts.map('
                '    a => [a.key, a.defaultIdentity ? a.defaultIdentity.key : null])),'
                '  allIdentities: MailServices.accounts.allIdentities.map(i => i.key),'
                '  outgoing: outgoing.servers.map(s => s.key),'
                '  defaultOutgoing: outgoing.defaultServer ? outgoing.defaultServer.key : null,'
                '};')
            if while_running:
                # Thunderbird goes on changing prefs for seconds after Marionette
                # answers, each change rewriting prefs.js half a second later.
                # Paused, it still holds its profile lock but writes nothing, so
                # what while_running sees change in the file is the CLI's doing.
                with paused(process.pid):
                    while_running()
            client.quit()
            status = process.wait(timeout=40)
            check(status == 0, f"thunderbird ended with status {status}, not 0")
            print(f"  {os.path.basename(self.folder)}: thunderbird loaded "
                  f"{' '.join(key for key, _ in loaded)}")
            return [key for key, _ in loaded], dict(loaded)
        finally:
            if client:
                client.close()
            if process.poll() is None:
                process.kill()
                process.wait()
            # Its own process group: no helper process of this run outlives it to
            # write into the profile after the test has moved on.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def check_loaded(self, expected):
        loaded, identities = self.run_thunderbird()
        check(loaded == expected, f"thunderbird loaded {loaded}, the file orders {expected}")
        check(identities.get("account1", 2) == 2, "account1 lost an identity")
        written = order_values(self.read())
        check(written and written[-1].split(",") == expected,
              f"thunderbird wrote back the order {written}, not {expected}")
        return loaded


def keys(*numbers):
    return [f"account{n}" for n in numbers]


def case_lf_local_folders_first(profile):
    """LF file, Local Folders moved first; while Thunderbird runs, order refuses
    and the file stays; the lock link of the clean quit does not block the
    next save, of the file Thunderbird itself wrote."""
    profile.write(profile_lines([order_line(keys(1, 2, 3, 4))]))
    saved = profile.order_ok("4,3,1,2")
    check(saved == keys(4, 3, 1, 2), f"saved order {saved}")

    def order_refused():
        before = profile.read()
        status, _, err = profile.order("1,2,3,4")
        check(status == 5, f"order while thunderbird runs gave {status}: {err.strip()}")
        check(profile.read() == before, "order while thunderbird runs changed the file")
        check("Thunderbird" in err, f"refusal does not name Thunderbird: {err.strip()}")

    loaded, _ = profile.run_thunderbird(while_running=order_refused)
    check(loaded == saved, f"thunderbird loaded {loaded}, the file orders {saved}")
    check(os.path.islink(os.path.join(profile.folder, "lock")),
          "no lock link left after the clean quit")
    written = profile.read()
    check(b"// Mozilla User Preferences" in written and b"interop test" not in written,
          "thunderbird did not write the file itself")
    for kind in (b'"imap"', b'"pop3"', b'"nntp"', b"mail.smtpserver.smtp1."):
        check(kind in written, f"thunderbird's file has no {kind.decode()} line")
    saved = profile.order_ok("2,1,4,3")
    profile.check_loaded(saved)


def case_crlf(profile):
    """A file with CR LF line ends."""
    profile.write(profile_lines([order_line(keys(1, 2, 3, 4))]), "\r\n")
    saved = profile.order_ok("3,1")
    check(saved == keys(3, 1, 2, 4), f"saved order {saved}")
    profile.check_loaded(saved)


def case_no_order_line(profile):
    """No order line: Thunderbird loads nothing until order adds one."""
    profile.write(profile_lines([]))
    saved = profile.order_ok("2,4,1,3")
    check(saved == keys(2, 4, 1, 3), f"saved order {saved}")
    profile.check_loaded(saved)


def case_two_order_lines(profile):
    """Two order lines: both are rewritten."""
    profile.write(profile_lines([order_line(keys(1)), order_line(keys(1, 2, 3, 4))]))
    saved = profile.order_ok("4,1,2,3")
    check(len(order_values(profile.read())) == 2, "the save did not keep two order lines")
    profile.check_loaded(saved)


def case_user_js_wins(profile):
    """A user.js order wins at the next start; order warns about it."""
    profile.write(profile_lines([order_line(keys(1, 2, 3, 4))]))
    with open(os.path.join(profile.folder, "user.js"), "w") as out:
        out.write(order_line(keys(2, 1, 3, 4)) + "\n")
    status, _, err = profile.order("3,4,1,2")
    check(status == 0, f"order with user.js failed ({status}): {err.strip()}")
    check("user.js" in err, f"order did not warn about user.js: {err.strip()}")
    profile.check_loaded(keys(2, 1, 3, 4))


def case_default_account(profile):
    """quenmarch-cli default sets the account Thunderbird takes as its default; it
    refuses news; check foresees the account Thunderbird uses when the named
    default cannot be one."""
    profile.write(profile_lines([order_line(keys(1, 2, 3, 4))]))
    status, _, err = profile.run_cli("default", "3")
    check(status == 2 and "cannot be the default" in err, f"default 3 (news) gave {status}: {err}")
    status, _, err = profile.run_cli("default", "2")
    check(status == 0, f"default 2 failed ({status}): {err.strip()}")
    status, out, _ = profile.run_cli("check")
    check(status == 0 and out == "", f"check after default 2 gave {status}: {out}")
    loaded, _ = profile.run_thunderbird()
    check(loaded == keys(1, 2, 3, 4), f"thunderbird loaded {loaded}")
    check(profile.default_account == "account2",
          f"thunderbird's default is {profile.default_account}, not account2")

    lines = [line for line in profile_lines([order_line(keys(4, 3, 1, 2))])
             if "defaultaccount" not in line]
    profile.write(lines + [pref("mail.accountmanager.defaultaccount", "account4")])
    status, out, _ = profile.run_cli("check")
    check(status == 4 and out.startswith("4\tbad-default\t") and "uses account1" in out,
          f"check of a Local Folders default gave {status}: {out}")
    profile.run_thunderbird()
    check(profile.default_account == "account1",
          f"thunderbird's default is {profile.default_account}, not account1")


def pref_values(data, key):
    """Every value of the key in the file, in file order."""
    pattern = rb'user_pref\("' + re.escape(key.encode()) + rb'",\s*"([^"]*)"\);'
    return [value.decode() for value in re.findall(pattern, data)]


def case_identities_and_outgoing(profile):
    """A saved identity order is the order Thunderbird offers them in, its first
    the account's default identity; a saved outgoing order is Thunderbird's
    order of its outgoing servers, and the default server stays the default."""
    lines = [line for line in profile_lines([order_line(keys(1, 2, 3, 4))])
             if '"mail.smtpservers"' not in line]
    profile.write(lines + [
        pref("mail.smtpservers", "smtp1,smtp2,smtp3"),
        pref("mail.smtpserver.smtp2.hostname", "127.0.0.2"),
        pref("mail.smtpserver.smtp2.username", "ann"),
        pref("mail.smtpserver.smtp2.port", 1),
        pref("mail.smtpserver.smtp3.hostname", "127.0.0.3"),
        pref("mail.smtpserver.smtp3.port", 1),
    ])
    status, out, err = profile.run_cli("identities", "1", "2")
    check(status == 0, f"identities 1 2 failed ({status}): {err.strip()}")
    status, out, _ = profile.run_cli("identities", "1")
    check(out == "2\tPerson 2\tperson2@example.invalid\n1\tPerson 1\tperson1@example.invalid\n",
          f"identities 1 printed {out!r}")
    status, out, err = profile.run_cli("outgoing", "3,2")
    check(status == 0, f"outgoing 3,2 failed ({status}): {err.strip()}")
    status, out, _ = profile.run_cli("outgoing")
    check(out == "3\t127.0.0.3\t\t\n2\t127.0.0.2\tann\t\n1\t127.0.0.1\t\tdefault\n",
          f"outgoing printed {out!r}")

    loaded, _ = profile.run_thunderbird()
    check(loaded == keys(1, 2, 3, 4), f"thunderbird loaded {loaded}")
    lists = profile.lists
    check(lists["identities"]["account1"] == ["id2", "id1"],
          f"thunderbird lists account1's identities as {lists['identities']['account1']}")
    check(lists["defaultIdentities"]["account1"] == "id2",
          f"account1's default identity is {lists['defaultIdentities']['account1']}")
    check(lists["allIdentities"][:2] == ["id2", "id1"],
          f"thunderbird offers the identities as {lists['allIdentities']}")
    check(lists["outgoing"] == ["smtp3", "smtp2", "smtp1"],
          f"thunderbird's outgoing servers are {lists['outgoing']}")
    check(lists["defaultOutgoing"] == "smtp1",
          f"thunderbird's default outgoing server is {lists['defaultOutgoing']}")
    written = profile.read()
    check(pref_values(written, "mail.account.account1.identities") == ["id2,id1"],
          "thunderbird wrote back another identity order")
    check(pref_values(written, "mail.smtpservers") == ["smtp3,smtp2,smtp1"],
          "thunderbird wrote back another outgoing order")

    # Saved again over the file Thunderbird wrote itself.
    status, _, err = profile.run_cli("outgoing", "1")
    check(status == 0, f"outgoing 1 failed ({status}): {err.strip()}")
    profile.run_thunderbird()
    check(profile.lists["outgoing"] == ["smtp1", "smtp3", "smtp2"],
          f"thunderbird's outgoing servers are {profile.lists['outgoing']}")


USER_JS_ORDER = ",".join(keys(2, 1, 3, 4))

# user.js files as people write them, and whether Thunderbird applies the order
# in them; the warning must say exactly that.
USER_JS_ORDERS = {
    "single_quotes": (f"user_pref('{ORDER_KEY}', '{USER_JS_ORDER}');\n", True),
    "two_lines": (f'user_pref("{ORDER_KEY}",\n  "{USER_JS_ORDER}");\n', True),
    "two_on_a_line": (f'user_pref("mail.biff.play_sound", false); '
                      f'user_pref("{ORDER_KEY}", "{USER_JS_ORDER}");\n', True),
    "byte_order_mark": (f'\ufeffuser_pref("{ORDER_KEY}", "{USER_JS_ORDER}");\r\n', True),
    "block_comment": (f'/*\nuser_pref("{ORDER_KEY}", "{USER_JS_ORDER}");\n*/\n', False),
}


def user_js_order_case(name, text, applied):
    def case(profile):
        profile.write(profile_lines([order_line(keys(1, 2, 3, 4))]))
        with open(os.path.join(profile.folder, "user.js"), "wb") as out:
            out.write(text.encode())
        status, _, err = profile.order("3,4,1,2")
        check(status == 0, f"order with user.js failed ({status}): {err.strip()}")
        warned = "user.js" in err
        check(warned == applied, f"order warned {warned}, Thunderbird applies it {applied}: {err}")
        status, out, _ = profile.run_cli("check")
        check((status == 4 and "\tuser-js\t" in out) == applied, f"check gave {status}: {out}")
        loaded, _ = profile.run_thunderbird()
        expected = keys(2, 1, 3, 4) if applied else keys(3, 4, 1, 2)
        check(loaded == expected, f"thunderbird loaded {loaded}, not {expected}")
    case.__name__ = "case_user_js_" + name
    return case


def case_user_js_default(profile):
    """A user.js default wins over the one default saves; default warns about it."""
    profile.write(profile_lines([order_line(keys(1, 2, 3, 4))]))
    with open(os.path.join(profile.folder, "user.js"), "w") as out:
        out.write("user_pref('mail.accountmanager.defaultaccount', 'account1');\n")
    status, _, err = profile.run_cli("default", "2")
    check(status == 0, f"default 2 failed ({status}): {err.strip()}")
    check("user.js" in err and "default account" in err, f"default did not warn: {err.strip()}")
    profile.run_thunderbird()
    check(profile.default_account == "account1",
          f"thunderbird's default is {profile.default_account}, not user.js's account1")


def case_old_local_folders(profile):
    """An old account on the Local Folders server, left out of the order: check
    says saving will not make Thunderbird show it, and indeed it does not."""
    lines = profile_lines([order_line(keys(1, 2, 3, 4))])
    profile.write(lines + [pref("mail.account.account5.server", "server4")])
    status, out, _ = profile.run_cli("check")
    check(status == 4 and out.startswith("5\tshared-server\t") and "will not make" in out,
          f"check of the old Local Folders account gave {status}: {out}")
    saved = profile.order_ok("1,2,3,4")
    check(saved == keys(1, 2, 3, 4, 5), f"saved order {saved}")
    loaded, _ = profile.run_thunderbird()
    check(loaded == keys(1, 2, 3, 4), f"thunderbird loaded {loaded}")


def case_wait_for_thunderbird(profile):
    """order --wait waits while Thunderbird runs, then orders the file that
    Thunderbird wrote as it quit."""
    profile.write(profile_lines([order_line(keys(1, 2, 3, 4))]))
    waiting = []

    def start_waiting():
        before = profile.read()
        waiting.append(subprocess.Popen([profile.cli, "order", "--wait=60", profile.prefs,
                                         "4,3"], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE))
        time.sleep(1)
        check(waiting[0].poll() is None, "order --wait did not wait for thunderbird")
        check(profile.read() == before, "order --wait changed the file while thunderbird runs")

    try:
        profile.run_thunderbird(while_running=start_waiting)
        out, err = waiting[0].communicate(timeout=60)
    finally:
        if waiting and waiting[0].poll() is None:
            waiting[0].kill()
            waiting[0].wait()
    check(waiting[0].returncode == 0,
          f"order --wait gave {waiting[0].returncode}: {err.decode(errors='replace')}")
    check(os.path.isfile(out.decode().strip()), f"order --wait printed no backup: {out!r}")
    written = profile.read()
    check(b"// Mozilla User Preferences" in written,
          "order --wait did not order the file thunderbird wrote")
    check(order_values(written) == [",".join(keys(4, 3, 1, 2))],
          f"order --wait saved {order_values(written)}")


CASES = [case_lf_local_folders_first, case_crlf, case_no_order_line, case_two_order_lines,
         case_user_js_wins, case_default_account, case_identities_and_outgoing,
         case_wait_for_thunderbird, case_user_js_default, case_old_local_folders] + [
    user_js_order_case(name, text, applied) for name, (text, applied) in USER_JS_ORDERS.items()]


def run_cases(cli, thunderbird):
    bring_up_loopback()
    if not only_loopback():
        print("interop: the namespace has other interfaces than loopback", file=sys.stderr)
        return 1
    root = tempfile.mkdtemp(prefix="quenmarch-interop-")
    failures = []
    started = time.monotonic()

    def run(case):
        name = case.__name__[len("case_"):]
        profile = Profile(root, name, thunderbird, cli)
        try:
            case(profile)
            return name, None
        except Exception as error:  # every failure is reported with its case
            detail = "" if isinstance(error, CaseFailure) else traceback.format_exc()
            return name, f"{error}\n{detail}"

    # The cases are independent: run them side by side.
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(CASES)) as pool:
        for name, failure in pool.map(run, CASES):
            print(f"interop {name}: {'FAILED: ' + failure if failure else 'ok'}")
            if failure:
                failures.append(name)
                log = os.path.join(root, name + ".log")
                if os.path.exists(log):
                    with open(log, errors="replace") as source:
                        print("  thunderbird's output:\n" + source.read()[-3000:])
    print(f"interop: {len(CASES) - len(failures)} of {len(CASES)} cases passed "
          f"in {time.monotonic() - started:.1f} s")
    if failures:
        print(f"interop: profiles kept in {root}")
        return 1
    shutil.rmtree(root, ignore_errors=True)
    return 0


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    cli = os.path.abspath(sys.argv[1])
    thunderbird = shutil.which("thunderbird")
    if not thunderbird:
        if in_ci():
            print("interop: thunderbird is not installed (CI must have it: "
                  "tools/install-deps.sh installs it)", file=sys.stderr)
            return 1
        print("interop: SKIPPED: thunderbird is not installed "
              "(apt-get install thunderbird to run this test)")
        return SKIP
    if os.environ.get(INSIDE_NAMESPACE) == "1":
        return run_cases(cli, thunderbird)
    # Root makes the namespace directly; anyone else inside a user namespace.
    unshare = ["unshare", "-n"] if os.geteuid() == 0 else ["unshare", "-rn"]
    probe = subprocess.run(unshare + ["true"], capture_output=True)
    if probe.returncode != 0:
        print("interop: cannot make a network namespace with "
              f"'{' '.join(unshare)}': {probe.stderr.decode(errors='replace').strip()}",
              file=sys.stderr)
        return 1
    env = dict(os.environ, **{INSIDE_NAMESPACE: "1"})
    return subprocess.run(unshare + [sys.executable, os.path.abspath(__file__), cli],
                          env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
