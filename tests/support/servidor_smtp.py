"""A local SMTP server for the mail tests: aiosmtpd on loopback, optionally offering STARTTLS
on a throwaway certificate, with AUTH for one account. Every message that arrives is written to
the record folder as NNNN.msg (envelope and decoded headers, a blank line, the body decoded to
UTF-8 with LF line ends) and NNNN.eml (the raw bytes); every AUTH attempt is a line of auth.log.

Run with the Debian interpreter (/usr/bin/python3), which has the python3-aiosmtpd package.
The chosen port is written to --port-file once the server answers; SIGTERM stops it.
"""

import argparse
import email
import email.header
import email.policy
import os
import signal
import socket
import ssl
import subprocess
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
         "-keyout", key, "-out", cert],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def write_atomically(path, data):
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


class Recorder:
    def __init__(self, folder, refuse):
        self.folder = folder
        self.refuse = refuse
        self.count = 0
        self.lock = threading.Lock()

    def log_auth(self, session, login, accepted):
        line = "%s tls=%d user=%s ok=%d\n" % (session.peer[1], session.ssl is not None, login, accepted)
        with self.lock, open(os.path.join(self.folder, "auth.log"), "a") as f:
            f.write(line)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse and self.refuse in address:
            return "550 5.1.1 Destinatario recusado: " + address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.compat32)
        payload = msg.get_payload(decode=True) or b""
        charset = msg.get_content_charset() or "us-ascii"
        body = payload.decode(charset, errors="replace").replace("\r\n", "\n")
        user = ""
        if session.auth_data is not None:
            user = getattr(session.auth_data, "login", b"").decode("utf-8", "replace")

        def header(name):
            value = msg.get(name)
            if value is None:
                return ""
            return str(email.header.make_header(email.header.decode_header(value)))

        lines = ["sessao: %s" % session.peer[1],
                 "tls: %d" % (session.ssl is not None),
                 "usuario: %s" % user,
                 "envelope-de: %s" % envelope.mail_from]
        lines += ["envelope-para: %s" % rcpt for rcpt in envelope.rcpt_tos]
        for name in ("From", "To", "Subject", "Content-Type", "Content-Transfer-Encoding", "MIME-Version"):
            lines.append("%s: %s" % (name.lower(), header(name)))
        record = ("\n".join(lines) + "\n\n" + body).encode("utf-8")
        with self.lock:
            self.count += 1
            base = os.path.join(self.folder, "%04d" % self.count)
        write_atomically(base + ".eml", raw)
        write_atomically(base + ".msg", record)
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--starttls", action="store_true")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--refuse", default="")
    args = parser.parse_args()

    recorder = Recorder(args.dir, args.refuse)
    tls_context = None
    if args.starttls:
        cert, key = make_certificate(args.dir)
        tls_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls_context.load_cert_chain(cert, key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        login = auth_data.login.decode("utf-8", "replace")
        ok = bool(args.user) and login == args.user and auth_data.password.decode("utf-8", "replace") == args.password
        recorder.log_auth(session, login, ok)
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    port = free_port()
    controller = Controller(
        recorder, hostname="127.0.0.1", port=port, server_hostname="localhost",
        tls_context=tls_context, require_starttls=False,
        authenticator=authenticator, auth_required=bool(args.user),
        auth_require_tls=args.starttls)
    controller.start()
    write_atomically(args.port_file, str(port).encode())

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    while not stop.wait(0.5):
        pass
    controller.stop()


if __name__ == "__main__":
    main()
