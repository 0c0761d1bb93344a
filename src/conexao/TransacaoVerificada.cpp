/*
 * Each step checks the connection's own inTransaction state first: starting needs none open, while
 * committing and rolling back need one. A wrong state throws ErroConexao before the server is
 * contacted, so server errors come only from the call that follows.
 */
#include "conexao/TransacaoVerificada.h"

#include "conexao/ErroConexao.h"

namespace conexao {
namespace {

void exigeAberta(const db::Connection& conexao) {
    if (!conexao.inTransaction())
        throw ErroConexao("Detectada falha no controle de transação: Transação não aberta.");
}

} // namespace

void IniciaTransacaoVerificada(db::Connection& conexao) {
    if (conexao.inTransaction())
        throw ErroConexao("Detectada falha no controle de transação: Transação não fechada.");
    conexao.startTransaction(db::TransactionOptions{.wait = true});
}

void ConfirmaTransacaoVerificada(db::Connection& conexao) {
    exigeAberta(conexao);
    conexao.commit();
}

void DesfazTransacaoVerificada(db::Connection& conexao) {
    exigeAberta(conexao);
    conexao.rollback();
}

} // namespace conexao
