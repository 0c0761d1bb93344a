/*
 * Drives the branch-synchronisation window. FormCreate loads the branches, picks the mode from
 * UtilizaIntegWebService, fills Lista and records its ticked targets in registradasAoAbrir_. The
 * form's handlers then edit Lista and the entry fields. Alteracoes compares Lista with that
 * record, and BtOkClick hands the difference to GravaFiliais or GravaFiliaisMaquinas and then
 * moves the record forward.
 */
#include "registry/CadFilial.h"

#include "base/Texto.h"
#include "db/Query.h"
#include "registry/AtualizaCamposIgfMaquina.h"
#include "registry/Erro.h"
#include "registry/GravaFiliais.h"
#include "registry/UtilizaIntegWebService.h"

#include <fmt/format.h>

namespace registry {

CadFilial::CadFilial(db::Connection& cnQuorvan) : cnQuorvan_(cnQuorvan), rotinas_(cnQuorvan) {}

void CadFilial::FormCreate() {
    // Branches are loaded first because listaMaquinas and listaFiliais both read filiais_ to find
    // branch names.
    carregaFiliais();
    modo_ = UtilizaIntegWebService(rotinas_, cnQuorvan_) ? Modo::Maquinas : Modo::Filiais;
    if (modo_ == Modo::Maquinas)
        listaMaquinas();
    else
        listaFiliais();
    // The record is taken right after the list is built. In machine mode every listed pair is
    // ticked; in branch mode only the branches found in IGFMAQUINA are ticked.
    for (const auto& linha : Lista)
        if (linha.marcada)
            registradasAoAbrir_.insert(alvo(linha));
    // This is set before the schema updates, so a failure in them still leaves listaCompleta()
    // true.
    listaCompleta_ = true;
    AtualizaCampoUltimoID(rotinas_, cnQuorvan_);
    AtualizaCampoUltIDServer(rotinas_, cnQuorvan_);
    rotinas_.fbAtualizaEstruturaIndex(cnQuorvan_, "IDXINTMAQIDSINC", "INTEGMAQUINA", "MAQUINA,IDSINC", false);
}

void CadFilial::carregaFiliais() {
    filiais_.clear();
    db::Query filiais(cnQuorvan_);
    filiais.addLine("Select CodEmpresa, NomeEmpresa");
    filiais.addLine("From Filiais");
    filiais.addLine("Order By NomeEmpresa");
    for (filiais.open(); !filiais.eof(); filiais.next())
        filiais_.push_back({filiais.field("CODEMPRESA").asString(), filiais.field("NOMEEMPRESA").asString()});
}

void CadFilial::listaMaquinas() {
    edtFilial.clear();
    cmbFilial.clear();
    cmbCodMaquina.clear();
    db::Query maquinas(cnQuorvan_);
    maquinas.setSql(
        "Select Maquina, MaquinaECF From IGFMaquina Where Maquina Is Not Null And Maquina <> \"\"");
    for (maquinas.open(); !maquinas.eof(); maquinas.next()) {
        const std::string maquina = maquinas.field("MAQUINA").asString();
        // A row whose MAQUINA matches no branch still gets a line, with an empty branch name.
        const Filial* filial = LocalizaFilial(maquina);
        Lista.push_back(linhaMaquina(maquina, maquinas.field("MAQUINAECF").asString(),
                                     filial ? filial->NomeEmpresa : std::string(), true));
    }
}

void CadFilial::listaFiliais() {
    db::Query registrada(cnQuorvan_);
    for (const auto& filial : filiais_) {
        Lista.push_back(linhaFilial(filial, false));
        // There is one lookup per branch, reusing one query. A found row whose MAQUINA is empty
        // counts as not registered.
        registrada.setSql("Select Maquina From IGFMaquina Where Maquina = " + db::quote(filial.CodEmpresa));
        registrada.open();
        Lista.back().marcada = !registrada.eof() && !registrada.field("MAQUINA").asString().empty();
        registrada.close();
    }
}

std::vector<std::string> CadFilial::itensFilial() const {
    std::vector<std::string> itens;
    itens.reserve(filiais_.size());
    for (const auto& filial : filiais_)
        itens.push_back(textoFilial(filial));
    return itens;
}

std::vector<std::string> CadFilial::itensCodMaquina() {
    std::vector<std::string> itens;
    // Codes are zero-padded to three digits: 7 becomes "007" and 999 stays "999".
    itens.reserve(999);
    for (int codigo = 1; codigo <= 999; ++codigo)
        itens.push_back(fmt::format("{:03}", codigo));
    return itens;
}

const Filial* CadFilial::LocalizaFilial(std::string_view codigo) const {
    // Both sides are trimmed, so " 01" finds a branch stored as "01 ". A blank code finds nothing.
    const std::string procurado = base::apara(codigo);
    if (procurado.empty())
        return nullptr;
    for (const auto& filial : filiais_)
        if (base::apara(filial.CodEmpresa) == procurado)
            return &filial;
    return nullptr;
}

bool CadFilial::btnAdicionarClick() {
    if (modo_ != Modo::Maquinas)
        return false;
    if (edtFilial.empty() || cmbFilial.empty() || cmbCodMaquina.empty()) {
        app::TMessageUtil::Aviso(MensagemInformeFilialMaquina);
        return false;
    }
    const Filial* filial = LocalizaFilial(edtFilial);
    if (!filial) {
        app::TMessageUtil::Aviso(MensagemFilialValida);
        return false;
    }
    // The line starts unticked, so Alteracoes reports it only once it is ticked. Clearing the
    // machine combo forces a new choice before the next add.
    AdicionaLinha(*filial, cmbCodMaquina, false);
    cmbCodMaquina.clear();
    return true;
}

Linha& CadFilial::AdicionaLinha(const Filial& filial, std::string_view maquina, bool marcada) {
    Lista.push_back(linhaMaquina(filial.CodEmpresa, maquina, filial.NomeEmpresa, marcada));
    return Lista.back();
}

void CadFilial::edtFilialExit() {
    if (edtFilial.empty())
        return;
    if (const Filial* filial = LocalizaFilial(edtFilial)) {
        cmbFilial = textoFilial(*filial);
        return;
    }
    cmbFilial.clear();
    edtFilial.clear();
    app::TMessageUtil::Aviso(MensagemFilialNaoCadastrada, focoFilial);
}

void CadFilial::cmbFilialExit() {
    // This takes the first TamanhoFilial (2) characters of the text built by textoFilial; for
    // example, "03 - Centro" gives "03".
    if (!cmbFilial.empty())
        edtFilial = cmbFilial.substr(0, TamanhoFilial);
}

void CadFilial::chkMarcarClick(bool marcado) {
    if (!marcado)
        return;
    for (auto& linha : Lista)
        linha.marcada = true;
}

void CadFilial::BtOkClick() {
    const Modo agora = UtilizaIntegWebService(rotinas_, cnQuorvan_) ? Modo::Maquinas : Modo::Filiais;
    // The lines of one mode mean nothing in the other: a branch line read as a machine line
    // would register its name as a machine code.
    if (agora != modo_)
        throw Erro(std::string(MensagemModoMudou));
    const auto alteracoes = Alteracoes();
    if (agora == Modo::Maquinas)
        GravaFiliaisMaquinas(cnQuorvan_, alteracoes);
    else
        GravaFiliais(cnQuorvan_, alteracoes);
    // The record is only reached after a successful store. Moving it to what was stored means a
    // second Ok with no further edits yields no changes.
    for (const auto& a : alteracoes) {
        if (a.registrar)
            registradasAoAbrir_.insert({a.filial, a.maquina});
        else
            registradasAoAbrir_.erase({a.filial, a.maquina});
    }
}

std::vector<Alteracao> CadFilial::Alteracoes() const {
    std::vector<Alteracao> alteracoes;
    std::set<Alvo> vistas;
    // The list is walked from the end, so the first line met for a target is its last one in the
    // list; the set skips the earlier duplicates.
    for (auto linha = Lista.rbegin(); linha != Lista.rend(); ++linha) {
        if (!vistas.insert(alvo(*linha)).second)
            continue;
        // A change exists only where the tick differs from the opening state. A line that was
        // added and left unticked, or a ticked line already registered, produces nothing.
        if (linha->marcada != registradasAoAbrir_.contains(alvo(*linha)))
            alteracoes.push_back({linha->filial, linha->maquina, linha->marcada});
    }
    // The result is reversed back so the changes follow the list order of their deciding lines.
    return {alteracoes.rbegin(), alteracoes.rend()};
}

} // namespace registry
