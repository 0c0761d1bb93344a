/*
 * Runs the configuration window's logic without its widgets. FormCreate upgrades the integration
 * fields under a per-database lock, then loads PARAWEB, the log options and the table and area
 * lists; only after all of that succeeds is carregado_ set, which parametrosCarregados reports to
 * the saving paths. The table list comes from the second connection, is stripped of keyless and
 * refused tables, and is marked where capture already exists. Clicks on tables and areas then move
 * marks between the two lists. FormClose hands off or stops the background collection, finishes
 * any pending DATASINC fill, and drops the second connection.
 */
#include "config/ConfigServer.h"

#include "app/TMessageUtil.h"
#include "base/CriptografiaUtil.h"
#include "base/HostName.h"
#include "base/IniFile.h"
#include "config/ValidaEmail.h"
#include "integration/AtualizaCamposIntegracao.h"
#include "integration/ConcluiPendencias.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/RecolheVersoesExcluidas.h"
#include "integration/TriggersIntegracao.h"
#include "log/TLogArquivo.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace config {
namespace {

void mostraErro(const app::ContextoJanela& contexto, std::string_view texto) {
    contexto.prompts.message(app::Icon::Error, app::TituloErro, texto);
}

// A missing column gives an empty string instead of an exception, so a PARAWEB without that column
// loads as a blank field.
std::string texto(const db::Query& q, std::string_view campo) {
    const auto* f = q.findField(campo);
    return f ? f->asString() : std::string{};
}

// True only for a present, non-null column holding exactly 1; any other value, 2 included, reads
// as unchecked.
bool umNoCampo(const db::Query& q, std::string_view campo) {
    const auto* f = q.findField(campo);
    return f && !f->isNull() && f->asInt() == 1;
}

// Tables the capture refuses (the change log, the delivery's and the console's own) are not
// offered: a mark on them could never be kept.
void retiraTabelasRecusadas(std::vector<ItemMarcado>& tabelas) {
    std::erase_if(tabelas, [](const ItemMarcado& t) { return !integracao::TabelaPermiteIntegracao(t.nome); });
}

} // namespace

ConfigServer::ConfigServer(const app::ContextoJanela& contexto, Ligacoes ligacoes)
    : contexto_(contexto), ligacoes_(std::move(ligacoes)), rotinas_(contexto.conexao),
      query_(contexto.conexao) {}

ConfigServer::~ConfigServer() = default;

void ConfigServer::FormCreate() {
    // Passes maximum 0 with fechar true; every exit of the upgrade calls it, so the progress
    // window never stays open after an error.
    const auto fechaProgresso = [&] {
        if (ligacoes_.avancaProgresso)
            ligacoes_.avancaProgresso(0, true);
    };
    try {
        integracao::ResultadoAtualizacaoCampos resultado;
        {
            // The lock lives only inside this block, so its transaction has ended before the
            // collection below starts.
            integracao::BloqueioAtualizacao bloqueio(contexto_.conexao, esperaBloqueio, base::computerName());
            const auto avanca = ligacoes_.avancaProgresso;
            // Only step 1 opens the progress window, with the total as its maximum; every later
            // step passes 0, which only advances it. For example, 5 steps give avanca(5,false)
            // followed by four calls of avanca(0,false).
            resultado = integracao::AtualizaCamposIntegracao(rotinas_, contexto_.conexao, query_,
                                                             [&](int passo, int total, std::string_view) {
                                                                 if (avanca)
                                                                     avanca(passo == 1 ? total : 0, false);
                                                             });
        }
        // Only once the lock's transaction has ended: it would keep the purged versions alive.
        if (resultado.linhasPurgadas > 0)
            recolha_ = integracao::RecolheVersoesExcluidasAoLado(contexto_.conexao.params());
        fechaProgresso();
        // Kept for FormClose, which finishes the DATASINC fill under the lock.
        dataSincPendente_ = resultado.dataSincPendente;
        for (const auto& aviso : resultado.avisos)
            contexto_.prompts.message(app::Icon::Warning, app::TituloAlerta, aviso);
    } catch (const integracao::ErroAtualizacaoCampos& e) {
        fechaProgresso();
        // A failed upgrade may still have added DATASINC; the flag lets FormClose complete the
        // fill anyway.
        dataSincPendente_ = e.adicionouDataSinc();
        mostraErro(contexto_, e.what());
        // Returning before the loads leaves carregado_ false, so OK and the e-mail test refuse to
        // save empty fields.
        return;
    } catch (const std::exception& e) {
        fechaProgresso();
        mostraErro(contexto_, e.what());
        return;
    }

    CarregaParametros();
    CarregaOpcoesLog();

    // A first list from the main connection, shown unmarked when the second cannot open.
    tabelas_.clear();
    {
        db::Query q(contexto_.conexao);
        q.addLine("Select rdb$relation_name");
        q.addLine("From rdb$relations");
        q.addLine("Where rdb$relations.rdb$system_flag = '0'");
        q.addLine("And rdb$relation_name Not In ('TRANSFESTOQUE','MVINTEGGERAL','PEDIDOIDEVOLUCAO')");
        q.addLine("Order By rdb$Relations.rdb$relation_name");
        for (q.open(); !q.eof(); q.next())
            tabelas_.push_back({Apara(q.field(0).asString()), false});
    }
    retiraTabelasRecusadas(tabelas_);

    try {
        // If this fails, the unmarked first list stays and carregado_ stays false.
        abreSegundaConexao();
    } catch (const std::exception& e) {
        mostraErro(contexto_,
                   std::string("Não foi possível conectar ao bando de dados !\rErro: ") + e.what());
        return;
    }
    // The order matters: leTabelas replaces the first list, then keyless tables are dropped, and
    // only the tables that remain get their capture queried.
    leTabelas();
    RemoveTabelasSemChave();
    marcaTabelasComCaptura();
    // Marks read from the database are not a user change, so the flag is cleared after marking.
    selecaoAlterada_ = false;
    CarregaFuncionalidades();
    // Only now may the window save: the financial switches it writes come from these lists.
    carregado_ = true;
}

void ConfigServer::FormClose() {
    // The collection needs nothing of the window: where the console can keep it, it goes on.
    if (recolha_ && contexto_.mantemEmSegundoPlano)
        contexto_.mantemEmSegundoPlano(std::move(recolha_));
    // Stops whatever recolha_ still holds, without waiting for it.
    encerraRecolha(false);
    if (dataSincPendente_) {
        // The flag is cleared before the attempt, so this window runs the fill at most once.
        dataSincPendente_ = false;
        try {
            integracao::BloqueioAtualizacao bloqueio(contexto_.conexao, esperaBloqueio, base::computerName());
            // Each failure returned is shown in its own message; the lock waits up to
            // esperaBloqueio, as it does at the opening.
            for (const auto& falha : integracao::ConcluiPendencias(rotinas_, contexto_.conexao))
                mostraErro(contexto_, falha);
        } catch (const std::exception& e) {
            // What is left undone stays recorded for the next opening.
            mostraErro(contexto_, e.what());
        }
    }
    segundaConexao_.reset();
}

void ConfigServer::aguardaRecolha() {
    encerraRecolha(true);
}

// wait blocks until the collection ends, while stop ends it where it is. Either one returns an
// optional failure text, which is only logged at debug level.
void ConfigServer::encerraRecolha(bool aguardar) {
    if (!recolha_)
        return;
    const auto falha = aguardar ? recolha_->wait() : recolha_->stop();
    recolha_.reset();
    if (falha) // the purge stands; the next reader of the tables collects them instead
        logs::LogArquivo().Debug("TFConfigServer",
                                 "Versões dos itens excluídos não recolhidas. Motivo: " + *falha);
}

bool ConfigServer::parametrosCarregados() const {
    // Warns the user before returning false, so callers can simply return.
    if (!carregado_)
        app::TMessageUtil::Aviso(SemParametros);
    return carregado_;
}

void ConfigServer::abreSegundaConexao() {
    // The old connection is dropped first, and the new one is stored only after open succeeds; on
    // failure segundaConexao_ is left empty.
    segundaConexao_.reset();
    auto conexao = std::make_unique<db::Connection>(contexto_.conexao.params());
    conexao->open();
    segundaConexao_ = std::move(conexao);
}

// Every table of the database that is neither a view nor a system table, in name order.
void ConfigServer::leTabelas() {
    tabelas_.clear();
    db::Query q(*segundaConexao_);
    q.setParamCheck(false);
    q.setSql("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL AND "
             "(RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0) ORDER BY RDB$RELATION_NAME");
    for (q.open(); !q.eof(); q.next())
        tabelas_.push_back({Apara(q.field(0).asString()), false});
}

void ConfigServer::RemoveTabelasSemChave() {
    // These two names are always dropped, besides the ones the query returns.
    std::set<std::string> fora = {"MVINTEGGERAL", "PEDIDOIDEVOLUCAO"};
    db::Query q(contexto_.conexao);
    // For each table, PK counts the segments of its primary key and CAMPOS counts its columns. A
    // table is returned, and so dropped, when it has no primary key or every column is in the key.
    // A table of 3 columns with a 2-column key gives 2 − 3 ≠ 0 and stays; with a 3-column key it
    // gives 3 − 3 = 0 and is dropped.
    q.setSql("  SELECT TABELA,\r"
             "         SUM(PK) AS PK,\r"
             "         SUM(CAMPOS) AS CAMPOS\r"
             "    FROM (\r"
             "  SELECT RDB$RELATION_CONSTRAINTS.RDB$RELATION_NAME AS TABELA,\r"
             "         COUNT(*) AS PK,\r"
             "         0 AS CAMPOS\r"
             "    FROM RDB$RELATION_CONSTRAINTS\r"
             "   INNER JOIN RDB$INDEX_SEGMENTS\r"
             "      ON RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME =\r"
             "         RDB$INDEX_SEGMENTS.RDB$INDEX_NAME\r"
             "   WHERE RDB$RELATION_CONSTRAINTS.RDB$CONSTRAINT_TYPE = \"PRIMARY KEY\"\r"
             "   GROUP BY 1\r"
             "\r"
             "  UNION ALL\r"
             "\r"
             "  SELECT RDB$RELATION_FIELDS.RDB$RELATION_NAME AS TABELA,\r"
             "         0 AS PK,\r"
             "         COUNT(*) AS CAMPOS\r"
             "    FROM RDB$RELATION_FIELDS\r"
             "   GROUP BY 1\r"
             "  )\r"
             "  GROUP BY 1\r"
             "  HAVING ((SUM(PK) = 0) OR (SUM(PK) - SUM(CAMPOS) = 0))");
    for (q.open(); !q.eof(); q.next())
        fora.insert(Apara(q.field("TABELA").asString()));
    std::erase_if(tabelas_, [&](const ItemMarcado& t) { return fora.contains(t.nome); });
    // The refused tables are stripped again because leTabelas rebuilt the list.
    retiraTabelasRecusadas(tabelas_);
}

// A table is marked when the prepared query returns any row for its name and the names built with
// the _INC, _ALT and _EXC suffixes; for DOCUREC these are DOCUREC_INC, DOCUREC_ALT and
// DOCUREC_EXC.
void ConfigServer::marcaTabelasComCaptura() {
    db::Query consulta(contexto_.conexao);
    integracao::PreparaConsultaTriggersIntegracao(consulta);
    for (auto& tabela : tabelas_) {
        // The query is reused for each table, so it is closed before its parameters change.
        consulta.close();
        consulta.param("TABELA") = tabela.nome;
        consulta.param("INC") = tabela.nome + "_INC";
        consulta.param("ALT") = tabela.nome + "_ALT";
        consulta.param("EXC") = tabela.nome + "_EXC";
        consulta.open();
        tabela.marcado = !consulta.eof();
    }
    consulta.close();
}

void ConfigServer::CarregaFuncionalidades() {
    // Both vectors are filled in step, so an index into funcionalidades_ is also valid in
    // identificadores_; both follow the order of the area names.
    funcionalidades_.clear();
    identificadores_.clear();
    db::Query q(contexto_.conexao);
    q.addLine("Select Identificador, NomeFuncionalidade, Integra");
    q.addLine("From FuncionalidadeOffLine");
    q.addLine("Order by 2");
    for (q.open(); !q.eof(); q.next()) {
        funcionalidades_.push_back(
            {q.field("NOMEFUNCIONALIDADE").asString(), q.field("INTEGRA").asString() == "S"});
        identificadores_.push_back(static_cast<int>(q.field("IDENTIFICADOR").asInt()));
    }
}

void ConfigServer::CarregaParametros() {
    // Starts from the defaults and the plain alert every time, so a PARAWEB without a row leaves
    // every field empty.
    campos = Campos{};
    alertaEmail_ = std::string(AlertaEmail);
    db::Query q(contexto_.conexao);
    q.setSql("SELECT * FROM PARAWEB ");
    q.open();
    if (!q.eof()) {
        campos.edtItens = texto(q, "NROREGSINC");
        campos.edtDestinatario = texto(q, "EMAILERROCLIENTE");
        campos.edtEmailSuporte = texto(q, "EMAILERRO");
        campos.chkEnviarEmailSuporte = umNoCampo(q, "ENVIAEMAILSUPORTE");
        if (const auto* f = q.findField("DATAHORAENVIOEMAILERRO"); f && !f->isNull()) {
            const auto t = f->asTimestamp();
            // Appends day/month/year, then hour:minute:second, all two digits and zero-padded
            // except the four-digit year.
            alertaEmail_ +=
                fmt::format("\rO último e-mail foi enviado em: {:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.day,
                            t.month, t.year, t.hour, t.minute, t.second);
            alertaEmailVisivel_ = true;
        }
        campos.chkCadastrarTodasFiliaisCentralizador = umNoCampo(q, "CADASTROFILIAISCENTRALIZADOR");
        campos.edtRemetente = texto(q, "REMETENTE");
        campos.edtUsuarioEmail = texto(q, "USUARIOEMAIL");
        const auto senha = texto(q, "SENHAEMAIL");
        // An empty stored password stays empty instead of going through Decodifica.
        campos.edtSenhaEmail = senha.empty() ? std::string{} : base::Decodifica(senha);
        campos.edtSMTP = texto(q, "HOSTEMAIL");
        campos.edtPortaEmail = texto(q, "PORTAEMAIL");
        campos.chkCriptoSSL = umNoCampo(q, "USASSL");
        campos.edtQtdRegistrosFila = texto(q, "QTDREGISTROSFILA");
    }
    // Authentication is taken to be on only when a user name is stored; chkAutenticadoClick then
    // clears the user and password when it is off.
    campos.chkAutenticado = !campos.edtUsuarioEmail.empty();
    chkAutenticadoClick();
}

void ConfigServer::CarregaOpcoesLog() {
    const base::IniFile ini(contexto_.caminhoIni.caminho());
    // Only "S" turns full logging on; a missing key defaults to "N".
    campos.LogCompl = ini.readString("LOGCOMPLETO", "Ativo", "N") == "S";
}

std::optional<base::IniFile> ConfigServer::preparaOpcoesLog() const {
    // A command given the connection on its command line alone may have no caminho.ini: one
    // holding only the log keys would stop every later run that relies on the file.
    const auto arquivo = contexto_.caminhoIni.caminho();
    std::error_code ec;
    // An error from exists, such as being denied access, is treated like a missing file.
    if (!std::filesystem::exists(arquivo, ec))
        return std::nullopt;
    base::IniFile ini(arquivo);
    // Saving always turns logging on; only the full-log switch follows the window.
    ini.writeString("LOG", "Ativo", "S");
    ini.writeString("LOGCOMPLETO", "Ativo", campos.LogCompl ? "S" : "N");
    return ini;
}

void ConfigServer::GravaOpcoesLog() {
    if (const auto ini = preparaOpcoesLog())
        ini->save(base::Permissao::Privada);
}

void ConfigServer::LogClick(bool marcado) {
    // Unchecking the log also clears full logging; checking it changes nothing.
    if (!marcado)
        campos.LogCompl = false;
}

void ConfigServer::chkAutenticadoClick() {
    if (!campos.chkAutenticado) {
        campos.edtUsuarioEmail.clear();
        campos.edtSenhaEmail.clear();
    }
}

void ConfigServer::ListTablesClickCheck(std::size_t indice, bool marcado) {
    // An index outside the list is ignored and does not set the change flag.
    if (indice >= tabelas_.size())
        return;
    selecaoAlterada_ = true;
    tabelas_[indice].marcado = marcado;
    // Receivables and payables are captured in pairs: a document without its movements (or
    // the other way round) would reach the branches half.
    static const std::pair<std::string_view, std::string_view> pares[] = {
        {"DOCUREC", "MOVIREC"}, {"MOVIREC", "DOCUREC"}, {"DOCUPAG", "MOVIPAG"}, {"MOVIPAG", "DOCUPAG"}};
    // Marking MOVIPAG, for example, also gives DOCUPAG the same state when that table is in the
    // list; a missing partner is skipped.
    for (auto [tabela, par] : pares)
        if (tabelas_[indice].nome == tabela) {
            auto it =
                std::find_if(tabelas_.begin(), tabelas_.end(), [&](const auto& t) { return t.nome == par; });
            if (it != tabelas_.end())
                it->marcado = marcado;
        }
}

// Marking everything is a change of the selection like any click: without the flag, OK would
// report success and install nothing.
void ConfigServer::MarcarTodas1Click() {
    for (auto& t : tabelas_)
        t.marcado = true;
    selecaoAlterada_ = true;
}

void ConfigServer::DesmarcarTodas1Click() {
    for (auto& t : tabelas_)
        t.marcado = false;
    selecaoAlterada_ = true;
}

void ConfigServer::ListFuncClickCheck(std::size_t indice, bool marcado) {
    if (indice >= funcionalidades_.size())
        return;
    // The mark is undone without setting selecaoAlterada_, so this click is not a change.
    if (marcado) {
        // An area is marked through its tables, never here.
        funcionalidades_[indice].marcado = false;
        return;
    }
    funcionalidades_[indice].marcado = false;
    selecaoAlterada_ = true;
    // Unmarking an area unmarks every table listed for it in FuncionalidadeTabelaOffLine;
    // identificadores_ shares the index.
    MarcaTabelasFuncionalidade(identificadores_[indice], false);
}

void ConfigServer::MarcaTabelasFuncionalidade(int identificador, bool marca) {
    db::Query q(contexto_.conexao);
    q.addLine("Select NomeTabela");
    q.addLine("From FuncionalidadeTabelaOffLine");
    q.addLine("Where Identificador = :PIdentificador");
    q.param("PIdentificador") = identificador;
    for (q.open(); !q.eof(); q.next()) {
        const auto nome = Apara(q.field("NOMETABELA").asString());
        // Every entry with that name changes; names that are not in tabelas_ are skipped.
        for (auto& t : tabelas_)
            if (t.nome == nome)
                t.marcado = marca;
    }
}

std::optional<ConfigServer::DetalheFuncionalidade>
ConfigServer::btnVisualizarTabelasClick(std::optional<std::size_t> indice) {
    // No selection, or an index past the list, gives no detail.
    if (!indice || *indice >= funcionalidades_.size())
        return std::nullopt;
    DetalheFuncionalidade detalhe{"Funcionalidade: " + funcionalidades_[*indice].nome, {}};
    db::Query q(contexto_.conexao);
    q.addLine("Select NomeTabela");
    q.addLine("From FuncionalidadeTabelaOffLine");
    q.addLine("Where Identificador = :PIdentificador");
    q.param("PIdentificador") = identificadores_[*indice];
    for (q.open(); !q.eof(); q.next()) {
        const auto nome = Apara(q.field("NOMETABELA").asString());
        // The mark shown is read from tabelas_ at this moment, so it follows the table tab.
        detalhe.tabelas.push_back({nome, marcadaEmTabelas(nome)});
    }
    return detalhe;
}

void ConfigServer::ListaFuncTabelaClickCheck() {
    contexto_.prompts.message(app::Icon::Information, app::TituloInformacao,
                              "Para marcar utilize a aba tabelas para sincronização.");
}

bool ConfigServer::marcadaEmTabelas(std::string_view nome) const {
    return std::any_of(tabelas_.begin(), tabelas_.end(),
                       [&](const auto& t) { return t.nome == nome && t.marcado; });
}

bool ConfigServer::marcadaEmFuncionalidades(std::string_view nome) const {
    return std::any_of(funcionalidades_.begin(), funcionalidades_.end(),
                       [&](const auto& f) { return f.nome == nome && f.marcado; });
}

// FINANCEIRO comes only from INTEGRA = "S" at loading, and clicks can only clear it; otherwise the
// switch follows that table's own mark.
bool ConfigServer::IntegraReceber() const {
    return marcadaEmFuncionalidades("FINANCEIRO") || marcadaEmTabelas("DOCUREC");
}

bool ConfigServer::IntegraPagar() const {
    return marcadaEmFuncionalidades("FINANCEIRO") || marcadaEmTabelas("DOCUPAG");
}

bool ConfigServer::IntegraBanco() const {
    return marcadaEmFuncionalidades("FINANCEIRO") || marcadaEmTabelas("MOVIBAN");
}

} // namespace config
