#!/usr/bin/python3
"""A local HTTP server for the tests that records every request it gets.

Usage: servidor_http.py PASTA
Prints the port it listens on (loopback) and serves until killed. Each request is written to
PASTA as one file, "NNNNNN.req", renamed into place once complete:
    METHOD SP TARGET LF
    Name: value LF            (one per header, as received)
    LF
    body bytes, as received

The answer depends on the path:
    /status/N       status N, body "status N"
    /lento/S        waits S seconds, then 200
    /nao-utf8       200 with a body that is not UTF-8 (Latin-1 "café")
    /grande/N       200 with N bytes of "a"
    anything else   200 with the JSON body {"ok": true}
"""
import http.server
import itertools
import os
import sys
import threading
import time

pasta = sys.argv[1]
contador = itertools.count(1)
trava = threading.Lock()


class Gravador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def grava(self, corpo):
        with trava:
            numero = next(contador)
        nome = os.path.join(pasta, "%06d.req" % numero)
        with open(nome + ".tmp", "wb") as f:
            f.write(("%s %s\n" % (self.command, self.path)).encode("latin-1"))
            for chave, valor in self.headers.items():
                f.write(("%s: %s\n" % (chave, valor)).encode("latin-1"))
            f.write(b"\n")
            f.write(corpo)
        os.rename(nome + ".tmp", nome)

    def responde(self, status, corpo, tipo="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)

    def atende(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho) if tamanho else b""
        self.grava(corpo)
        partes = self.path.split("?")[0].strip("/").split("/")
        if partes[0] == "status" and len(partes) > 1:
            self.responde(int(partes[1]), ("status " + partes[1]).encode())
        elif partes[0] == "lento" and len(partes) > 1:
            time.sleep(float(partes[1]))
            self.responde(200, b"lento")
        elif partes[0] == "nao-utf8":
            self.responde(200, "café".encode("latin-1"))
        elif partes[0] == "grande" and len(partes) > 1:
            self.responde(200, b"a" * int(partes[1]))
        else:
            self.responde(200, b'{"ok": true}', "application/json")

    do_GET = atende
    do_POST = atende
    do_PUT = atende
    do_DELETE = atende


class Servidor(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128


servidor = Servidor(("127.0.0.1", 0), Gravador)
print(servidor.server_address[1], flush=True)
servidor.serve_forever()
