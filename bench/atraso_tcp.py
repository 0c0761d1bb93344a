#!/usr/bin/python3
"""A TCP relay on loopback that holds every chunk for a fixed delay in each direction.

Stands in for `tc qdisc ... netem delay` where the kernel offers no netem (containers):
    atraso_tcp.py PORTA_LOCAL PORTA_DESTINO SEGUNDOS
Ready once it accepts connections. Order within a connection is kept.
"""
import asyncio
import sys


async def encaminha(leitor, escritor, atraso):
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
        await asyncio.gather(encaminha(leitor_cliente, escritor_servidor, atraso),
                             encaminha(leitor_servidor, escritor_cliente, atraso),
                             return_exceptions=True)

    servidor = await asyncio.start_server(atende, "127.0.0.1", porta_local)
    async with servidor:
        await servidor.serve_forever()


if __name__ == "__main__":
    asyncio.run(main(int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])))
