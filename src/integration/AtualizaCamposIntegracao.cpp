// The opening upgrade: the steps in their order, each a few toolkit calls over the tables
// of TabelasIntegracao.

#include "integration/AtualizaCamposIntegracao.h"

#include "integration/CriaTabelaMvIntegGeral.h"

#include "integration/AtualizaFuncionalidades.h"
#include "integration/AtualizaTriggersContSer.h"
#include "integration/CamposPresumidos.h"
#include "integration/ConcluiPendencias.h"
#include "integration/CriaProcedureNumOrd.h"
#include "integration/CriaTabelaRegistrosIntegrados.h"
#include "integration/GaranteEstrutura.h"
#include "integration/InterruptorCaptura.h"
#include "integration/LimpaItensIntegrados.h"
#include "integration/TabelasIntegracao.h"
#include "integration/TriggersFilaIntegOffline.h"
#include "notify/ContaSuporte.h"
#include "schema/Pendencias.h"
#include "schema/RetratoMetadados.h"

#include <initializer_list>

namespace integracao {
namespace {

using namespace tabelas;

// What the steps work with and what they report back.
struct Execucao {
    const schema::TRotinasComunsConfiguracao& rotinas;
    db::Connection& cn;
    db::Query& query;
    ResultadoAtualizacaoCampos resultado;
    bool adicionouDataSinc = false;

    void campos(const Tabela& tabela, std::initializer_list<std::string_view> nomes) {
        for (auto nome : nomes)
            GaranteColuna(rotinas, cn, query, tabela, tabela.coluna(nome));
    }
    void todas(const Tabela& tabela) {
        for (const auto& coluna : tabela.colunas)
            GaranteColuna(rotinas, cn, query, tabela, coluna);
    }
    // The table's columns in their order, from the named one on.
    void camposDesde(const Tabela& tabela, std::string_view primeira) {
        for (const auto& coluna : tabela.colunas.subspan(&tabela.coluna(primeira) - tabela.colunas.data()))
            GaranteColuna(rotinas, cn, query, tabela, coluna);
    }
    void chave(const Tabela& tabela, std::string_view campos = {}) {
        GaranteChavePrimaria(rotinas, cn, query, tabela, campos);
    }
    void indices(const Tabela& tabela, std::initializer_list<std::string_view> nomes) {
        for (auto nome : nomes)
            GaranteIndice(rotinas, cn, tabela, tabela.indice(nome));
    }
    // The support mailbox is no part of the program: PARAWEB.EMAILERRO defaults to the address
    // of suporte.ini, and gets no default (nor fill) without the file.
    void emailErro() {
        const auto endereco = notify::emailSuporte();
        auto coluna = paraWeb.coluna("EMAILERRO");
        coluna.padrao = endereco;
        GaranteColuna(rotinas, cn, query, paraWeb, coluna);
    }
    void generator(const char* nome) { rotinas.fbAtualizaGenerator(cn, query, nome, 0); }
};

struct Passo {
    std::string_view descricao;
    void (*executa)(Execucao&);
};

constexpr Passo passos[] = {
    {"Parâmetros de sincronização",
     [](Execucao& e) {
         e.campos(paraWeb, {"NROREGSINC", "NRODIASPERMANINF"});
     }},
    {"Data de sincronização das transferências",
     [](Execucao& e) {
         e.resultado.dataSincExistia =
             e.rotinas.fbExisteObjeto(e.cn, "DATASINC", "TRANSFESTOQUE", schema::tipo::campo);
     }},
    {"Datas de sincronização de transferências e pedidos",
     [](Execucao& e) {
         // The fill the new column needs is promised before the column is added: a run that
         // dies after adding it leaves the promise, not a column that later runs find
         // "present" and never fill.
         if (!e.resultado.dataSincExistia)
             schema::RegistraPendencia(e.cn, schema::pendencia::dataSinc, "TRANSFESTOQUE");
         e.campos(transfEstoque, {"DATASINC"});
         e.adicionouDataSinc = !e.resultado.dataSincExistia;
         e.campos(pedidoC, {"DATASINC"});
     }},
    {"Identificador de sincronização",
     [](Execucao& e) {
         e.campos(integMaquina, {"IDSINC"});
         e.generator("G_IDSINC");
     }},
    {"Preços por operadora",
     [](Execucao& e) {
         e.todas(precoOperadoraOffline);
         e.chave(precoOperadoraOffline);
     }},
    {"Máquinas de sincronização",
     [](Execucao& e) {
         e.campos(igfMaquina, {"INTERVALO", "ULTRECEB", "ULTENVIO", "QTDREGRECEB"});
     }},
    {"Itens recebidos das filiais",
     [](Execucao& e) {
         e.campos(integReceb, {"CODEMPRESA", "ORDEM", "TABELA", "CHAVE"});
     }},
    {"Erros da integração",
     [](Execucao& e) {
         e.generator("G_INTEGERRO");
         e.campos(integErro, {"CODEMPRESA", "IDINTEGERRO", "DATAERRO", "MSGERRO", "CONFERIDO"});
         // The key on branch and number, until the machine joins it at "Chave dos erros".
         // A key that already has the machine stays: dropping it would serve nothing, and
         // errors of two machines with the same number could not take the shorter key.
         const auto& chave = integErro.chavePrimaria;
         if (!e.rotinas.fbCamposIndice(std::string(chave.nome), std::string(chave.campos)))
             e.chave(integErro, "CODEMPRESA, IDINTEGERRO");
     }},
    {"Itens pendentes de entrega", [](Execucao& e) { e.campos(mvIntegGeral, {"INCINTEGMAQUINA"}); }},
    {"Índice de máquinas das entregas",
     [](Execucao& e) {
         // Made again at "Índices da integração". One with the right fields stays: dropping
         // and rebuilding it on every opening costs a scan of the delivery table for nothing.
         const auto& indice = integMaquina.indice("INTEGMAQUINA_IDX1");
         if (e.rotinas.fbExisteObjeto(e.cn, "INTEGMAQUINA_IDX1", "INTEGMAQUINA", schema::tipo::indice) &&
             !e.rotinas.fbCamposIndice("INTEGMAQUINA_IDX1", std::string(indice.campos)))
             e.rotinas.PExcluirIndex(e.cn, "INTEGMAQUINA_IDX1");
     }},
    {"Índices das entregas",
     [](Execucao& e) {
         e.indices(integMaquina, {"IDXINTMAQATUALIZ", "IDXINTMAQORDEM"});
     }},
    {"Transferências de estoque a sincronizar",
     [](Execucao& e) {
         e.todas(mvIntegTransfEst);
         e.chave(mvIntegTransfEst);
     }},
    {"Funcionalidades", [](Execucao& e) { AtualizaFuncionalidades(e.rotinas, e.cn, e.query); }},
    {"Transferências entre filiais a sincronizar",
     [](Execucao& e) {
         e.todas(mvIntegTransf_Est);
         e.chave(mvIntegTransf_Est);
     }},
    {"Sincronização das transferências e campos a atualizar",
     [](Execucao& e) {
         e.campos(transf_Estoque, {"DATASINC"});
         e.campos(mvIntegGeral, {"ATUALIZARCAMPOS"});
     }},
    {"Integração financeira e e-mail de erros",
     [](Execucao& e) {
         e.campos(paraWeb, {"CLIENTESERVIDOR", "INTEGRECEBER", "INTEGPAGAR", "INTEGBANCO"});
         e.emailErro();
         e.campos(paraWeb, {"DATAHORAENVIOEMAILERRO"});
     }},
    {"Movimentos de estoque da integração",
     [](Execucao& e) {
         e.campos(mvGeral, {"INTEGOFFLINE"});
         AtualizaTriggersContSer(e.rotinas, e.cn, e.query);
     }},
    {"Limpeza dos itens integrados", [](Execucao& e) { e.resultado.linhasPurgadas = LimpaItensIntegrados(e.cn); }},
    {"Máquinas ECF",
     [](Execucao& e) {
         e.campos(paraWeb, {"UTILIZAINTEGWEBSERVICE"});
         e.campos(igfMaquina, {"MAQUINAECF"});
         e.campos(integMaquina, {"MAQUINAECF"});
         e.campos(integReceb, {"MAQUINAECF"});
         e.chave(igfMaquina);
         e.chave(integMaquina);
         e.chave(integReceb);
     }},
    {"Chave dos erros",
     [](Execucao& e) {
         e.campos(integErro, {"MAQUINAECF"});
         e.chave(integErro);
     }},
    {"Histórico de entregas e renumeração de pedidos",
     [](Execucao& e) {
         CriaTabelaRegistrosIntegrados(e.rotinas, e.cn, e.query);
         // PATUALIZANUMORD reads the capture switch: without it the procedure cannot be made.
         GaranteInterruptorCaptura(e.rotinas, e.cn, e.query);
         if (auto aviso = CriaProcedureNumOrd(e.rotinas, e.cn, false))
             e.resultado.avisos.push_back(std::move(*aviso));
     }},
    {"Índices da integração",
     [](Execucao& e) {
         e.indices(igfMaquina, {"IGFMAQUINA_IDX1"});
         e.indices(mvIntegGeral, {"MVINTEGGERAL_IDX1"});
         e.indices(integMaquina, {"INTEGMAQUINA_IDX1"});
         e.indices(integErro, {"INTEGERRO_IDX1"});
     }},
    {"Envio de e-mail de erros",
     [](Execucao& e) {
         e.campos(paraWeb, {"CADASTROFILIAISCENTRALIZADOR", "EMAILERROCLIENTE", "ENVIAEMAILSUPORTE",
                            "USUARIOEMAIL", "SENHAEMAIL", "HOSTEMAIL", "REMETENTE", "USASSL", "PORTAEMAIL"});
     }},
    {"Fila de integração",
     [](Execucao& e) {
         e.generator("GEN_FILAINTEGOFFLINE_ID");
         e.campos(filaIntegOffline, {"ID"});
         e.chave(filaIntegOffline);
         e.camposDesde(filaIntegOffline, "ID_ORIGEM");
         CriaTriggerFilaIntegOffline(e.rotinas, e.cn);
     }},
    {"Campos da fila de integração",
     [](Execucao& e) {
         e.generator("GEN_FILAINTEGOFFLINE_CAMPOS_ID");
         e.campos(filaIntegOfflineCampos, {"ID"});
         e.chave(filaIntegOfflineCampos);
         e.camposDesde(filaIntegOfflineCampos, "ID_FILA");
         CriaTriggerFilaIntegOfflineCampos(e.rotinas, e.cn);
         CriaTriggersLimpezaFilaIntegOffline(e.rotinas, e.cn);
         e.indices(filaIntegOfflineCampos, {"FILAINTEGOFFLINE_CAMPOS_IDX1"});
     }},
    {"Vazão da fila e índices da fila",
     [](Execucao& e) {
         e.campos(paraWeb, {"QTDREGISTROSFILA", "DATAULTIMALIMPEZA"});
         e.indices(filaIntegOffline, {"FILAINTEGOFFLINE_IDX1", "FILAINTEGOFFLINE_IDX2"});
     }},
    {"Chaves do registro de alterações",
     [](Execucao& e) {
         e.campos(mvIntegGeral, {"CHAVE1", "CHAVE0"});
     }},
};

constexpr const char* prefixoErro = "Erro ao atualizar campos. Motivo: ";

} // namespace

ErroAtualizacaoCampos::ErroAtualizacaoCampos(const std::string& motivo, bool adicionouDataSinc)
    : schema::Erro(prefixoErro + motivo), adicionouDataSinc_(adicionouDataSinc) {}

ResultadoAtualizacaoCampos AtualizaCamposIntegracao(const schema::TRotinasComunsConfiguracao& rotinas,
                                                    db::Connection& cnQuorvan, db::Query& query,
                                                    const ProgressoAtualizacao& progresso) {
    Execucao execucao{rotinas, cnQuorvan, query, {}};
    // The steps ask the system tables hundreds of questions: answered from one reading,
    // read again after each change the run makes.
    schema::SessaoRetrato retrato(rotinas, cnQuorvan);
    try {
        // Without these columns a later step would fail with the schema half upgraded, and
        // MVINTEGGERAL could be left without the ORDEM that its creation at OK presumes.
        // Checked before anything is created, so a database refused here stays as it was.
        if (const auto ausentes = CamposPresumidosAusentes(rotinas, cnQuorvan); !ausentes.empty())
            throw ErroAtualizacaoCampos(
                "A base de dados não tem os campos que a integração pressupõe: " + ausentes, false);
        // A database that never had the change log gets it as OK would make it: otherwise
        // the column steps below would create it with their own columns only.
        CriaMvIntegGeralSeAusente(rotinas, cnQuorvan, query);
        // What an interrupted run left switched off goes back on before anything else.
        schema::GaranteTabelaPendencias(cnQuorvan);
        RetomaTriggersECaptura(rotinas, cnQuorvan);
        int numero = 0;
        for (const auto& passo : passos) {
            if (progresso)
                progresso(++numero, passosAnunciadosAtualizacao, passo.descricao);
            passo.executa(execucao);
        }
    } catch (const ErroAtualizacaoCampos&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroAtualizacaoCampos(e.what(), execucao.adicionouDataSinc);
    }
    execucao.resultado.dataSincPendente =
        !schema::LePendencias(cnQuorvan, schema::pendencia::dataSinc).empty();
    return std::move(execucao.resultado);
}

} // namespace integracao
