#!/usr/bin/python3
"""A TCP relay on loopback that holds every chunk for a fixed delay in each direction.

Stands in for `tc qdisc ... netem delay` where the kernel offers no netem (containers):
    atraso_tcp.py PORTA_LOCAL PORTA_DESTINO SEGUNDOS [ARQUIVO_IDAS_E_VOLTAS]
Ready once it accepts connections. Order within a connection is kept.
With a file, it keeps there the number of round trips so far over all connections: a
client-to-server burst followed by a server-to-client burst counts once, so packets the
client sends without waiting for an answer count with the request that follows them.
"""
import asyncio
import os
import sys

idas_e_voltas = 0
arquivo_contagem = None


def conta_volta():
    global idas_e_voltas
    idas_e_voltas += 1
    if arquivo_contagem:
        temporario = arquivo_contagem + ".tmp"
        with open(temporario, "w") as f:
            f.write(str(idas_e_voltas))
        os.replace(temporario, arquivo_contagem)


class Sentido:
    """Which way the last chunk of one connection went."""
    def __init__(self):
        self.ultimo = None


async def encaminha(leitor, escritor, atraso, sentido=None, volta=False):
    fila = asyncio.Queue()

    async def entrega():
        while True:
            quando, dados = await fila.get()
            espera = quando - asyncio.get_running_loop().time()
            if espera > 0:
                await asyncio.sleep(espera)
            if not dados:
                escritor.close()
                return
            escritor.write(dados)
            await escritor.drain()

    tarefa = asyncio.create_task(entrega())
    try:
        while True:
            dados = await leitor.read(65536)
            if sentido is not None and dados:
                # Counted when the answer leaves the server: it is on its way before the delay.
                if volta and sentido.ultimo == "ida":
                    conta_volta()
                sentido.ultimo = "volta" if volta else "ida"
            await fila.put((asyncio.get_running_loop().time() + atraso, dados))
            if not dados:
                break
        await tarefa
    except (ConnectionError, asyncio.CancelledError):
        tarefa.cancel()
        escritor.close()


async def main(porta_local, porta_destino, atraso):
    async def atende(leitor_cliente, escritor_cliente):
        try:
            leitor_servidor, escritor_servidor = await asyncio.open_connection("127.0.0.1", porta_destino)
        except OSError:
            escritor_cliente.close()
            return
        sentido = Sentido()
        await asyncio.gather(encaminha(leitor_cliente, escritor_servidor, atraso, sentido, False),
                             encaminha(leitor_servidor, escritor_cliente, atraso, sentido, True),
                             return_exceptions=True)

    servidor = await asyncio.start_server(atende, "127.0.0.1", porta_local)
    async with servidor:
        await servidor.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) > 4:
        arquivo_contagem = sys.argv[4]
        idas_e_voltas = -1
        conta_volta()  # the file holds 0 from the start
    asyncio.run(main(int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])))
