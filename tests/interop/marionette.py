"""A small client of Thunderbird's Marionette interface: length-prefixed JSON
over TCP, one command at a time."""

import json
import socket


class MarionetteError(Exception):
    pass


class Marionette:
    def __init__(self, port, timeout=30.0):
        self._sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self._buffer = b""
        self._next_id = 1
        hello = self._receive()
        if not isinstance(hello, dict) or hello.get("marionetteProtocol") != 3:
            raise MarionetteError(f"unexpected greeting: {hello!r}")

    def close(self):
        self._sock.close()

    def _read_exactly(self, count):
        while len(self._buffer) < count:
            chunk = self._sock.recv(65536)
            if not chunk:
                raise MarionetteError("connection closed")
            self._buffer += chunk
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _receive(self):
        length = b""
        while not length.endswith(b":"):
            length += self._read_exactly(1)
            if len(length) > 12:
                raise MarionetteError(f"bad length prefix {length!r}")
        return json.loads(self._read_exactly(int(length[:-1])))

    def command(self, name, params=None):
        message_id = self._next_id
        self._next_id += 1
        body = json.dumps([0, message_id, name, params or {}]).encode()
        self._sock.sendall(str(len(body)).encode() + b":" + body)
        while True:
            reply = self._receive()
            if isinstance(reply, list) and len(reply) == 4 and reply[0] == 1 and reply[1] == message_id:
                break
        _, _, error, result = reply
        if error:
            raise MarionetteError(f"{name}: {error}")
        return result

    def start_chrome_session(self):
        self.command("WebDriver:NewSession", {"capabilities": {}})
        self.command("Marionette:SetContext", {"value": "chrome"})

    def execute(self, script, args=None):
        result = self.command("WebDriver:ExecuteScript", {"script": script, "args": args or []})
        return result.get("value") if isinstance(result, dict) else result

    def quit(self):
        """The clean end: Thunderbird writes its prefs and exits."""
        try:
            self.command("Marionette:Quit", {"flags": ["eAttemptQuit"]})
        except (MarionetteError, OSError):
            pass  # the connection may close before the reply
