#include "config/ConfigServer.h"

#include "app/TMessageUtil.h"
#include "base/ComContexto.h"
#include "base/CriptografiaUtil.h"
#include "base/HostName.h"
#include "config/ValidaEmail.h"
#include "db/Error.h"
#include "db/TransactionScope.h"
#include "integration/BloqueioAtualizacao.h"
#include "integration/ConfiguraGenerators.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/CriaCamposFlagIntegracao.h"
#include "integration/CriaProcedureGravaMvIntegGeral.h"
#include "integration/CriaTabelaMvIntegGeral.h"
#include "integration/CriaTabelaMvIntegTemp.h"
#include "integration/TriggersIntegracao.h"
#include "schema/Erro.h"

#include <exception>

namespace config {
namespace {

// A numeric field as written into the statement: its digits only, whatever reached it.
std::string numero(const std::string& campo, std::string_view seVazio) {
    const auto digitos = ApenasDigitos(campo);
    return digitos.empty() ? std::string(seVazio) : digitos;
}

const char* simNao(bool valor) {
    return valor ? "'S'" : "'N'";
}

} // namespace

void ConfigServer::GravaParametros() {
    auto& cn = contexto_.conexao;
    db::Query q(cn);
    q.setSql("Select Count(*) As Total From ParaWeb");
    q.open();
    const bool vazia = q.field("TOTAL").asInt() == 0;
    q.close();
    if (vazia) {
        q.setSql("Insert Into ParaWeb (NroRegSinc) Values (0) ");
        q.execute();
    }

    q.clearSql();
    q.addLine("Update ParaWeb Set ");
    q.addLine("NroRegSinc = " + numero(campos.edtItens, "Null"));
    q.addLine(" ,QTDREGISTROSFILA = " + numero(campos.edtQtdRegistrosFila, "100"));
    q.execute();

    q.setSql("Update ParaCad Set CodClienteEmp = " + db::quote("S"));
    q.execute();

    q.clearSql();
    q.addLine("Update ParaWeb Set ClienteServidor = 'SERVIDOR' ");
    q.addLine(std::string(", IntegReceber = ") + simNao(IntegraReceber()));
    q.addLine(std::string(", IntegPagar = ") + simNao(IntegraPagar()));
    q.addLine(std::string(", INTEGBANCO = ") + simNao(IntegraBanco()));
    q.addLine(", EMAILERROCLIENTE = " + db::quote(campos.edtDestinatario));
    q.addLine(std::string(" , ENVIAEMAILSUPORTE = ") + (campos.chkEnviarEmailSuporte ? "1" : "0"));
    q.addLine(" , EMAILERRO = " + db::quote(campos.edtEmailSuporte));
    q.addLine(" , USUARIOEMAIL = " + db::quote(campos.edtUsuarioEmail));
    q.addLine(" , SENHAEMAIL = " +
              db::quote(base::Codifica(campos.edtSenhaEmail, static_cast<int>(campos.edtSenhaEmail.size()))));
    q.addLine(" , HOSTEMAIL = " + db::quote(campos.edtSMTP));
    q.addLine(" , REMETENTE = " + db::quote(campos.edtRemetente));
    q.addLine(std::string(" , USASSL = ") + (campos.chkCriptoSSL ? "1" : "0"));
    q.addLine(" , PORTAEMAIL = " + numero(campos.edtPortaEmail, "0"));
    q.addLine(std::string(", CADASTROFILIAISCENTRALIZADOR = ") +
              (campos.chkCadastrarTodasFiliaisCentralizador ? "1" : "0"));
    q.execute();
}

void ConfigServer::GravaIntegracaoParaWeb() {
    base::comContexto<std::runtime_error>("Falha ao gravar integração da tabela ParaWeb. Motivo: ", [&] {
        db::TransactionScope transacao(contexto_.conexao);
        db::Query q(contexto_.conexao);
        q.setSql("Select Gen_Id(G_ORDEMINTEG, 1) Ordem From Rdb$DataBase");
        q.open();
        const auto ordem = q.field("ORDEM").asInt();
        q.close();
        q.setSql(
            "Insert Into MvIntegGeral (Ordem, Acao, Tabela, Chave0, Chave1, Chave2, Chave3, Chave4, Chave5, "
            "Chave6, Chave7, Chave8, Chave9, AtualizarCampos) Values (:Ordem, :Acao, "
            ":Tabela,\"\",\"\",\"\",\"\","
            "\"\",\"\",\"\",\"\",\"\",\"\", :AtualizarCampos)");
        q.param("Ordem") = static_cast<long long>(ordem);
        q.param("Acao") = "A";
        q.param("Tabela") = "PARAWEB";
        q.param("AtualizarCampos") = "INTEGRECEBER,INTEGPAGAR,INTEGBANCO";
        q.execute();
        transacao.commit();
    });
}

void ConfigServer::atualizaTabelasSincronizacao() {
    auto& cn = contexto_.conexao;
    integracao::CriaTabelaMvIntegGeral(rotinas_, cn, query_);
    integracao::CriaTabelaMvIntegTemp(rotinas_, cn, query_);
    integracao::CriaCamposFlagIntegracao(rotinas_, cn, query_);
    try {
        integracao::CriaProcedureGravaMvIntegGeral(segundaConexao_ ? *segundaConexao_ : cn);
    } catch (const schema::Erro& e) {
        // The procedure keeps its previous text; OK goes on.
        contexto_.prompts.message(app::Icon::Error, app::TituloErro, e.what());
    }
    if (!selecaoAlterada_)
        return;

    db::Query consultaTriggers(cn), consultaChave(cn);
    integracao::PreparaConsultaTriggersIntegracao(consultaTriggers);
    integracao::PreparaConsultaChavePrimaria(consultaChave);
    // A table that stays marked gets its triggers anew in the same commit that drops the old
    // ones: the ERP's changes meanwhile are never left uncaptured.
    for (const auto& tabela : tabelas_)
        integracao::SubstituiTriggersIntegracao(rotinas_, cn, query_, consultaChave, consultaTriggers, tabela.nome,
                                                tabela.marcado && integracao::TabelaPermiteIntegracao(tabela.nome));

    db::Query q(cn);
    q.setSql("Update FuncionalidadeOffLine Set Integra = :PIntegra         Where "
             "FuncionalidadeOffLine.Identificador "
             "= :PIdentificador");
    for (std::size_t i = 0; i < funcionalidades_.size(); ++i) {
        q.param("PIntegra") = funcionalidades_[i].marcado ? "S" : "N";
        q.param("PIdentificador") = identificadores_[i];
        q.execute();
    }
}

bool ConfigServer::GravaConfiguracao() {
    if (!parametrosCarregados() || !ValidaConfiguracaoEmail())
        return false;
    auto& cn = contexto_.conexao;
    try {
        // OK finishes the schema work "integweb upgrade" does: not while another run does it.
        integracao::BloqueioAtualizacao bloqueio(cn, esperaBloqueio, base::computerName());
        // Checked now, written only once the database took the rest: a refused save changes
        // nothing anywhere.
        const auto opcoesLog = preparaOpcoesLog();
        // The change item of PARAWEB needs G_ORDEMINTEG, which a database that never had the
        // change-log core lacks: complete the core first (its steps commit on their own, so
        // before the parameters' transaction), or OK would fail there on every try.
        integracao::CriaTabelaMvIntegGeral(rotinas_, cn, query_);
        db::TransactionScope transacao(cn);
        // A row held elsewhere (another console's OK, a replication process) ends the wait after
        // the connection's lock timeout with the table named.
        db::emUso("PARAWEB", [&] { GravaParametros(); });
        GravaIntegracaoParaWeb();
        db::emUso("INTEGERRO", [&] { cn.execute("Delete From IntegErro"); });
        atualizaTabelasSincronizacao();
        if (const auto aviso = integracao::ConfiguraGenerators(rotinas_, cn, query_))
            app::TMessageUtil::Aviso(*aviso);
        if (cn.inTransaction())
            transacao.commit();
        if (opcoesLog) {
            try {
                opcoesLog->save(base::Permissao::Privada);
            } catch (const std::exception& e) {
                std::throw_with_nested(std::runtime_error(
                    std::string("A configuração foi gravada no banco de dados, mas as opções de log não. "
                                "Motivo: ") +
                    e.what()));
            }
        }
        return true;
    } catch (const db::Error& e) {
        contexto_.prompts.message(app::Icon::Error, app::TituloErro,
                                  std::string("Erro ao gravar parametros. Motivo : ") + e.what());
    } catch (const std::exception& e) {
        contexto_.prompts.message(app::Icon::Error, app::TituloErro, e.what());
    }
    return false;
}

} // namespace config
