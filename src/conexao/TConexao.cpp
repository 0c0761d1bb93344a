/*
 * Keeps one lazily made TConexao per process behind a mutex-guarded raw pointer and gives it one
 * owned connection. GetConexao creates that connection on its first call, reading the settings
 * through LeDadosConexao, and reopens it when it is found closed. abre sends every open failure
 * through TraduzErroBanco, the log and ErroConexao. The transaction helpers work on a connection
 * passed in, or else on the owned one.
 */
#include "conexao/TConexao.h"

#include "conexao/ErroConexao.h"
#include "conexao/ParametrosConexao.h"
#include "conexao/TraduzErroBanco.h"
#include "log/TLogArquivo.h"

#include <mutex>

namespace conexao {
namespace {

constexpr std::string_view Remetente = "TConexao";

std::mutex mutexInstancia;
// Deliberately never freed at exit: the client library may be gone before static destructors
// run, and detaching then is not safe. Only ResetInstancia frees it.
TConexao* instancia = nullptr;

} // namespace

TConexao& TConexao::Instancia() {
    std::lock_guard lock(mutexInstancia);
    // The mutex guards only creation and reset; the instance's members have no lock.
    if (!instancia)
        instancia = new TConexao;
    return *instancia;
}

void TConexao::ResetInstancia() {
    std::lock_guard lock(mutexInstancia);
    // Deleting also destroys the owned connection through its unique_ptr.
    delete instancia;
    instancia = nullptr;
}

TConexao::~TConexao() = default;

db::Connection& TConexao::GetConexao() {
    if (!conexao_)
        conexao_ = CriaConexao();
    else if (!conexao_->connected())
        abre(*conexao_);
    return *conexao_;
}

std::unique_ptr<db::Connection> TConexao::CriaConexao() {
    auto conexao = std::make_unique<db::Connection>();
    CarregaDadosConexao();
    conexao->setParams(parametrosConexao(dados_));
    abre(*conexao);
    return conexao;
}

void TConexao::CarregaDadosConexao() {
    // Cleared first, so that if LeDadosConexao throws, dados_ holds no stale settings.
    dados_ = {};
    dados_ = LeDadosConexao();
}

void TConexao::abre(db::Connection& conexao) {
    try {
        conexao.open();
    } catch (const std::exception& e) {
        const std::string motivo = TraduzErroBanco(e.what());
        logs::LogArquivo().Erro(Remetente, motivo);
        throw ErroConexao("Ocorreu um erro ao tentar comunicar com o banco de dados.\rMotivo: " + motivo);
    }
}

void TConexao::IniciaTransacaoConexao(int /*idTransacao*/, db::Connection* conexao) {
    try {
        // A connection passed in never creates the owned one. Without one, GetConexao may create
        // or reopen it, and its ErroConexao is wrapped again below.
        db::Connection& alvo = conexao ? *conexao : GetConexao();
        // The connection holds one transaction: one already open under another id is joined.
        if (!alvo.inTransaction())
            alvo.startTransaction(db::TransactionOptions{.wait = true});
    } catch (const std::exception& e) {
        throw ErroConexao(std::string("Não foi possível iniciar a transação. \r") + e.what());
    }
}

void TConexao::ConfirmaTransacaoConexao(db::Connection* conexao) {
    try {
        // conexao_.get() rather than GetConexao, so committing never creates or opens a
        // connection.
        db::Connection* alvo = conexao ? conexao : conexao_.get();
        if (!alvo || !alvo->inTransaction())
            return;
        alvo->commit();
    } catch (const std::exception& e) {
        throw ErroConexao(std::string("Não foi possível confirmar a transação. \r") + e.what());
    }
}

} // namespace conexao
