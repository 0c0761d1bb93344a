/*
 * Lists, registers and removes the synchronization targets kept in IGFMAQUINA. A target is a whole
 * branch, or, when the web-service parameter is on, a branch paired with an ECF machine.
 * runTargetsList reads the mode, FILIAIS and the IGFMAQUINA rows and prints them. runTargetsAdd
 * and runTargetsRemove both go through runTargets, which opens CadFilial as the window does and
 * checks the machine codes against the mode. It then builds one Alteracao per target and hands
 * them to GravaFiliais or GravaFiliaisMaquinas, printing one result line per change in the same
 * order.
 */
#include "cli/TargetsCommand.h"

#include "base/Texto.h"
#include "db/Query.h"
#include "registry/CadFilial.h"
#include "registry/GravaFiliais.h"
#include "registry/UtilizaIntegWebService.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <set>

namespace cli {
namespace {

using registry::CadFilial;

// The first line runTargetsList prints, telling which kind of target each IGFMAQUINA row stands
// for.
constexpr std::string_view ModoFiliais = "Modo: filiais (cada alvo é uma filial inteira)";
constexpr std::string_view ModoMaquinas =
    "Modo: máquinas (PARAWEB.UTILIZAINTEGWEBSERVICE = \"S\": cada alvo é uma filial e uma máquina do ECF)";

// "7" → "007"; nothing unless the text is a code of the machine combo (1 to 3 digits, not 0).
std::optional<std::string> codigoMaquina(const std::string& texto) {
    // Only 1 to 3 digits pass, so stoi below gets at most "999": "12a" and "1234" give nothing,
    // while "000" passes this test and is then turned away by the zero check.
    if (texto.empty() || texto.size() > 3 ||
        !std::all_of(texto.begin(), texto.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    // Leading zeros are dropped and put back as three digits, so "7", "07" and "007" all become
    // "007".
    const int numero = std::stoi(texto);
    if (numero == 0)
        return std::nullopt;
    return fmt::format("{:03}", numero);
}

// The column's value, or NULL when the table lacks the column.
std::string coluna(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& c, const char* campo) {
    // Each column is probed on its own so the list SELECT still runs on an IGFMAQUINA without
    // MAQUINAECF, ULTIMOID or ULTIDSERVER; the NULL AS alias keeps the result positions 1 to 3 the
    // same either way.
    return rotinas.fbExisteObjeto(c, campo, "IGFMAQUINA", schema::tipo::campo)
               ? campo
               : std::string("NULL AS ") + campo;
}

// With no machine (branch mode) this gives "Filial 12 - Name", otherwise "Filial 12, máquina 007
// (Name)". The name always comes from the one branch looked up by code, since every change of a
// run belongs to it.
std::string alvo(const registry::Alteracao& alteracao, const registry::Filial& filial) {
    const std::string nome = base::apara(filial.NomeEmpresa);
    return alteracao.maquina.empty() ? fmt::format("Filial {} - {}", base::apara(alteracao.filial), nome)
                                     : fmt::format("Filial {}, máquina {} ({})",
                                                   base::apara(alteracao.filial), alteracao.maquina, nome);
}

// NaoRegistrada only breaks out of the switch, so the fallback text after it serves that effect
// and any value the switch does not list.
std::string_view texto(registry::Efeito efeito) {
    switch (efeito) {
    case registry::Efeito::Registrada:
        return "registrada.";
    case registry::Efeito::JaRegistrada:
        return "já estava registrada.";
    case registry::Efeito::Removida:
        return "removida.";
    case registry::Efeito::NaoRegistrada:
        break;
    }
    return "não estava registrada.";
}

int runTargets(db::Connection& c, const std::string& codigo, const std::vector<std::string>& maquinas,
               bool registrar, std::ostream& out, std::ostream& err) {
    CadFilial cad(c);
    try {
        // Only when listaCompleta says the list was read is the error printed and the run
        // continued; otherwise it is raised to the caller.
        cad.FormCreate();
    } catch (const std::exception& e) {
        // As the window: an upgrade that failed is told and the list is used all the same;
        // storing then fails if it needs what is missing.
        if (!cad.listaCompleta())
            throw;
        err << e.what() << '\n';
    }
    // Read once; the checks below and the choice of storing routine all rest on this value.
    const bool porMaquina = cad.modo() == CadFilial::Modo::Maquinas;
    // Checked before the codes are validated or the branch is looked up, so in branch mode any
    // --maquina is refused, even a well-formed one.
    if (!porMaquina && !maquinas.empty()) {
        err << "A opção --maquina só vale quando a integração usa o web service "
               "(PARAWEB.UTILIZAINTEGWEBSERVICE = \"S\"); aqui cada alvo é uma filial inteira.\n";
        return 1;
    }
    std::vector<std::string> codigos;
    // A single bad code ends the run with 1 before anything is stored; valid codes are kept in
    // three-digit form.
    for (const auto& maquina : maquinas) {
        const auto valido = codigoMaquina(maquina);
        if (!valido) {
            err << fmt::format("Código de máquina inválido: \"{}\". Informe de 1 a 3 dígitos (001 a 999).\n",
                               maquina);
            return 1;
        }
        codigos.push_back(*valido);
    }
    const registry::Filial* filial = cad.LocalizaFilial(codigo);
    if (!filial) {
        err << CadFilial::MensagemFilialNaoCadastrada << '\n';
        return 1;
    }
    // Removing with no --maquina is allowed here (all of the branch's machines are taken below),
    // but adding needs at least one, since a target in this mode is a branch-machine pair.
    if (porMaquina && registrar && codigos.empty()) {
        err << "Informe a máquina com --maquina: a integração usa o web service e cada alvo é uma filial e "
               "uma máquina do ECF.\n";
        return 1;
    }

    // Only the targets named here are stored: the list read above serves to find them, never
    // as the set of targets to write back.
    std::vector<registry::Alteracao> alteracoes;
    if (!porMaquina) {
        alteracoes.push_back({filial->CodEmpresa, {}, registrar});
    } else {
        // The trimmed code is both the key stored and the form in which the Lista rows are
        // compared.
        const std::string chave = base::apara(filial->CodEmpresa);
        // Taken from the rows FormCreate read. If the branch has none, no change is built, nothing
        // is printed and the exit code is still 0. Repeated --maquina codes are not merged: each
        // makes its own change.
        if (codigos.empty()) // removing every machine of the branch
            for (const auto& linha : cad.Lista)
                if (base::apara(linha.filial) == chave)
                    codigos.push_back(linha.maquina);
        for (const auto& maquina : codigos)
            alteracoes.push_back({chave, maquina, registrar});
    }
    // The loop below reads efeitos by the positions of alteracoes, so it relies on one effect per
    // change, in order.
    const auto efeitos =
        porMaquina ? registry::GravaFiliaisMaquinas(c, alteracoes) : registry::GravaFiliais(c, alteracoes);
    for (std::size_t i = 0; i < alteracoes.size(); ++i)
        out << alvo(alteracoes[i], *filial) << ": " << texto(efeitos[i]) << '\n';
    return 0;
}

} // namespace

int runTargetsList(db::Connection& c, std::ostream& out) {
    schema::TRotinasComunsConfiguracao rotinas(c);
    const bool porMaquina = registry::UtilizaIntegWebService(rotinas, c);
    out << (porMaquina ? ModoMaquinas : ModoFiliais) << '\n';

    // filiais keeps name order for the final listing; nomes maps the trimmed code to its name for
    // the join below, the last row winning if two codes trim alike.
    std::vector<std::pair<std::string, std::string>> filiais; // code, name; in name order
    std::map<std::string, std::string> nomes;
    db::Query consulta(c);
    consulta.setSql("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY NOMEEMPRESA");
    for (consulta.open(); !consulta.eof(); consulta.next()) {
        // Trimmed so it compares equal to the trimmed MAQUINA values read below.
        filiais.emplace_back(base::apara(consulta.field(0).asString()), consulta.field(1).asString());
        nomes[filiais.back().first] = filiais.back().second;
    }
    consulta.close();

    // Sorted by MAQUINA, then by the second column, so a branch's machines print together in code
    // order.
    consulta.setSql("SELECT MAQUINA, " + coluna(rotinas, c, "MAQUINAECF") + ", " +
                    coluna(rotinas, c, "ULTIMOID") + ", " + coluna(rotinas, c, "ULTIDSERVER") +
                    " FROM IGFMAQUINA ORDER BY 1, 2");
    std::set<std::string> registradas;
    out << "Filial\tMáquina\tNome\tULTIMOID\tULTIDSERVER\n";
    for (consulta.open(); !consulta.eof(); consulta.next()) {
        // This value is the key into nomes, and it fills the first ("Filial") column.
        const std::string maquina = base::apara(consulta.field(0).asString());
        registradas.insert(maquina);
        const auto nome = nomes.find(maquina);
        // Empty text for NULL, which covers a NULL value as well as a column the table lacks.
        const auto numero = [&](int i) {
            return consulta.field(i).isNull() ? std::string() : std::to_string(consulta.field(i).asInt());
        };
        out << fmt::format("{}\t{}\t{}\t{}\t{}\n", maquina, base::apara(consulta.field(1).asString()),
                           nome == nomes.end() ? std::string() : nome->second, numero(2), numero(3));
    }
    // registradas is filled only by the loop above, so an empty set means IGFMAQUINA has no rows.
    if (registradas.empty())
        out << "Nenhum alvo registrado.\n";
    // Only in branch mode is the complement meaningful. For example, branches 01, 02 and 03 with a
    // row for 01 alone list 02 and 03, in name order.
    if (!porMaquina) {
        out << "Filiais fora da sincronização:\n";
        for (const auto& [codigo, nome] : filiais)
            if (!registradas.count(codigo))
                out << codigo << '\t' << nome << '\n';
    }
    return 0;
}

int runTargetsAdd(db::Connection& c, const std::string& filial, const std::vector<std::string>& maquinas,
                  std::ostream& out, std::ostream& err) {
    return runTargets(c, filial, maquinas, true, out, err);
}

int runTargetsRemove(db::Connection& c, const std::string& filial, const std::vector<std::string>& maquinas,
                     std::ostream& out, std::ostream& err) {
    return runTargets(c, filial, maquinas, false, out, err);
}

} // namespace cli
