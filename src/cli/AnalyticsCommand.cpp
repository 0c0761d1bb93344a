/*
 * Sends one test usage report from the command line and prints the service's answer. It checks the
 * branch code, picks the branch row, reads the service address and token from PARADIV, builds the
 * report body with "Teste" and runs the request. Output goes to out and problems go to err. The
 * result is 1 for any failure and 0 when the response carries no error.
 */
#include "cli/AnalyticsCommand.h"

#include "analytics/CorpoRotina.h"
#include "analytics/TThreadDataAnalyticsRest.h"
#include "base/HostName.h"
#include "base/Texto.h"
#include "base/Utf8.h"
#include "base/Versao.h"
#include "db/Query.h"
#include "login/TParaDivDao.h"

#include <fmt/format.h>

namespace cli {
namespace {

// The width is measured in characters, not bytes: "01" passes, while a three-character code is
// refused before any query.
constexpr std::size_t LarguraCodigoFilial = 2; // FILIAIS.CODEMPRESA, CHAR2

struct Filial {
    std::string codigo, nome, cgc;
};

std::optional<Filial> buscaFilial(db::Connection& c, const std::optional<std::string>& codigo) {
    db::Query q(c);
    if (codigo) {
        q.setSql("SELECT CODEMPRESA, NOMEEMPRESA, CGC FROM FILIAIS WHERE CODEMPRESA = :PCodEmpresa");
        q.param("PCodEmpresa") = *codigo;
    } else {
        // Without a code, the active branch with the lowest code is used. Only the first row is
        // ever read.
        q.setSql("SELECT CODEMPRESA, NOMEEMPRESA, CGC FROM FILIAIS WHERE FILIALATIVA = :PAtiva "
                 "ORDER BY CODEMPRESA");
        q.param("PAtiva") = "S";
    }
    q.open();
    if (q.eof())
        return std::nullopt;
    return Filial{q.field("CODEMPRESA").asString(), q.field("NOMEEMPRESA").asString(),
                  q.field("CGC").asString()};
}

} // namespace

int runAnalyticsTest(db::Connection& connection, const std::optional<std::string>& filial, std::ostream& out,
                     std::ostream& err) {
    if (filial && base::contaCaracteres(*filial) > LarguraCodigoFilial) {
        err << fmt::format("Código de filial inválido: \"{}\" tem {} caracteres; o limite é {}.\n", *filial,
                           base::contaCaracteres(*filial), LarguraCodigoFilial);
        return 1;
    }
    const std::optional<Filial> f = buscaFilial(connection, filial);
    if (!f) {
        err << (filial ? fmt::format("Filial {} não encontrada.\n", *filial)
                       : std::string("Nenhuma filial ativa encontrada.\n"));
        return 1;
    }
    login::TParaDivDao paraDiv(connection);
    const std::string url = base::apara(paraDiv.texto("ZUNHUBAPIDATAANALYTICS_URL"));
    // Both settings are trimmed. Only an empty address is refused; an empty token is sent as it
    // is.
    const std::string token = base::apara(paraDiv.texto("ZUNHUBAPIDATAANALYTICS_TOKEN"));
    if (url.empty()) {
        err << "O endereço do serviço de análise de uso não está configurado "
               "(PARADIV ZUNHUBAPIDATAANALYTICS_URL).\n";
        return 1;
    }

    const analytics::DadosSessao sessao{base::computerName(), f->cgc, f->nome, std::string(base::Versao)};
    const std::string corpo = analytics::CorpoRotina(sessao, "Teste");
    out << fmt::format("Filial:   {} - {}\nEndereço: {}/rotina\n", f->codigo, f->nome, url);
    try {
        auto executor = analytics::TThreadDataAnalyticsRest::Requisicao(url, token, corpo);
        executor->Executa();
        const int codigo = executor->CodigoResposta();
        // A response code of 0 is reported as no response from the service, with the failure
        // reason when there is one.
        if (codigo == 0)
            out << (executor->MotivoFalha().empty()
                        ? std::string("Código da resposta: 0 (sem resposta do serviço)\n")
                        : fmt::format("Código da resposta: 0 (sem resposta do serviço: {})\n",
                                      executor->MotivoFalha()));
        else
            out << fmt::format("Código da resposta: {}\n", codigo);
        out << "Corpo da resposta:\n" << executor->CorpoResposta() << '\n';
        return executor->ErroResposta() ? 1 : 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

} // namespace cli
