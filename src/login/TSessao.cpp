/*
 * Holds the logged-in session's branch, branch list, user, system code, computer name and window
 * access levels. It loads the database parts through the branch and user business objects over the
 * shared connection. Setters wrap lookup failures in an Erro whose text ends with a line break
 * before the cause. The branch and user getters throw when nothing is held.
 */
#include "login/TSessao.h"

#include "base/ComContexto.h"
#include "base/HostName.h"
#include "conexao/TConexao.h"
#include "db/Query.h"
#include "login/Erro.h"
#include "login/TFilialBO.h"
#include "login/TUsuarioBO.h"

#include <algorithm>
#include <array>
#include <exception>

namespace login {
namespace {

// The ERP's system codes by number; 20 stands for any code not listed.
constexpr std::array<std::string_view, 29> CodigosSistema = {
    "FAT", "BAN", "CXA", "REC", "PAG", "LIV", "LIT", "MLT", "MAT", "COM", "CTB", "VD2", "PST", "ORS", "ECF",
    "SPD", "STG", "PED", "SCC", "ETG", "",    "RGM", "MXT", "PLM", "NFC", "CTE", "ERP", "COC", "RNF"};
constexpr std::uint8_t SistemaDesconhecido = 20;

std::string comQuebra(std::string_view frase) {
    return std::string(frase) + std::string(QuebraLinha);
}

} // namespace

TSessao& TSessao::getInstancia() {
    static TSessao instancia;
    return instancia;
}

void TSessao::setFilialLogada(const std::string& codigo) {
    // Cleared first so that, when the lookup throws, no earlier branch is left held.
    filial_.reset();
    filial_ = base::comContexto<Erro>(comQuebra("Falha ao definir a filial logada."),
                                      [&] { return TFilialBO::getInstancia().buscaFilial(codigo); });
}

const TFiliais& TSessao::getFilialLogada() const {
    if (!filial_)
        throw Erro("Filial Logada não definida.");
    return *filial_;
}

void TSessao::carregaFiliais() {
    filiais_.reset();
    filiais_ = base::comContexto<Erro>(comQuebra("Falha ao definir a coleção de filial."),
                                       [&] { return TFilialBO::getInstancia().listaFiliais("", ""); });
}

void TSessao::setUsuarioLogado(const std::string& usuario) {
    usuario_ = base::comContexto<Erro>(comQuebra("Falha ao definir usuário logado."),
                                       [&] { return TUsuarioBO::getInstancia().buscaUsuario(usuario); });
}

const TCadusua& TSessao::getUsuarioLogado() const {
    if (!usuario_)
        throw Erro("Usuário logado não definido.");
    return *usuario_;
}

void TSessao::setSistema(std::string_view codigo) {
    // CMP has no entry of its own and is stored as 9, the index of COM.
    if (codigo == "CMP") {
        sistema_ = 9;
        return;
    }
    const auto achado = std::ranges::find(CodigosSistema, codigo);
    // For example, "CTB" gives 10, while "INT" or an empty code gives 20, whose entry is empty.
    sistema_ = codigo.empty() || achado == CodigosSistema.end()
                   ? SistemaDesconhecido
                   : static_cast<std::uint8_t>(achado - CodigosSistema.begin());
}

std::string TSessao::getSistema() const {
    // Before any setSistema the number is 0, which reads back as FAT.
    return sistema_ < CodigosSistema.size() ? std::string(CodigosSistema[sistema_]) : std::string();
}

const std::string& TSessao::getNomeComputador() {
    // An empty answer is not kept, so the system is asked again on the next call.
    if (nomeComputador_.empty())
        nomeComputador_ = base::computerName();
    return nomeComputador_;
}

db::Timestamp TSessao::getDataHoraServidor() {
    try {
        db::Query consulta(conexao::TConexao::Instancia().GetConexao());
        // RDB$DATABASE is Firebird's one-row system table, so this returns exactly one timestamp,
        // taken from the server's clock.
        consulta.setSql("SELECT CURRENT_TIMESTAMP DATASERVIDOR FROM RDB$DATABASE");
        consulta.open();
        return consulta.field("DATASERVIDOR").asTimestamp();
    } catch (const std::exception&) {
        // The text says what failed; the cause stays inside for the log.
        std::throw_with_nested(Erro("Falha ao buscar data/hora do servidor."));
    }
}

void TSessao::setNivelAcesso(std::string_view nivel, std::string_view form) {
    if (!niveis_)
        niveis_.emplace();
    // For example, with A at 1 and B at 2, setting "3" for "a" leaves B at 2 followed by A at 3,
    // keeping the stored name A.
    TNivelAcesso entrada = niveis_->buscaNivelAcesso(form);
    entrada.Nivel = TNivelAcesso::nivelDoTexto(nivel);
    niveis_->moveParaFim(std::move(entrada));
}

} // namespace login
