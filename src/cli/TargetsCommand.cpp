#include "cli/TargetsCommand.h"

#include "base/Texto.h"
#include "db/Query.h"
#include "registry/CadFilial.h"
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

constexpr std::string_view ModoFiliais = "Modo: filiais (cada alvo é uma filial inteira)";
constexpr std::string_view ModoMaquinas =
    "Modo: máquinas (PARAWEB.UTILIZAINTEGWEBSERVICE = \"S\": cada alvo é uma filial e uma máquina do ECF)";

// "7" → "007"; nothing unless the text is a code of the machine combo (1 to 3 digits, not 0).
std::optional<std::string> codigoMaquina(const std::string& texto) {
    if (texto.empty() || texto.size() > 3 ||
        !std::all_of(texto.begin(), texto.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int numero = std::stoi(texto);
    if (numero == 0)
        return std::nullopt;
    return fmt::format("{:03}", numero);
}

// The column's value, or NULL when the table lacks the column.
std::string coluna(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& c, const char* campo) {
    return rotinas.fbExisteObjeto(c, campo, "IGFMAQUINA", schema::tipo::campo)
               ? campo
               : std::string("NULL AS ") + campo;
}

std::string alvo(const registry::Linha& linha, const registry::Filial& filial) {
    const std::string nome = base::apara(filial.NomeEmpresa);
    return linha.maquina.empty()
               ? fmt::format("Filial {} - {}", base::apara(linha.filial), nome)
               : fmt::format("Filial {}, máquina {} ({})", base::apara(linha.filial), linha.maquina, nome);
}

int runTargets(db::Connection& c, const std::string& codigo, const std::vector<std::string>& maquinas,
               bool registrar, std::ostream& out, std::ostream& err) {
    CadFilial cad(c);
    try {
        cad.FormCreate();
    } catch (const std::exception& e) {
        // As the window: an upgrade that failed is told and the list is used all the same;
        // storing then fails if it needs what is missing.
        if (!cad.listaCompleta())
            throw;
        err << e.what() << '\n';
    }
    const bool porMaquina = cad.modo() == CadFilial::Modo::Maquinas;
    if (!porMaquina && !maquinas.empty()) {
        err << "A opção --maquina só vale quando a integração usa o web service "
               "(PARAWEB.UTILIZAINTEGWEBSERVICE = \"S\"); aqui cada alvo é uma filial inteira.\n";
        return 1;
    }
    std::vector<std::string> codigos;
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
    if (porMaquina && registrar && codigos.empty()) {
        err << "Informe a máquina com --maquina: a integração usa o web service e cada alvo é uma filial e "
               "uma máquina do ECF.\n";
        return 1;
    }

    const std::string chave = base::apara(filial->CodEmpresa);
    const auto daFilial = [&](const registry::Linha& l) { return base::apara(l.filial) == chave; };
    std::vector<std::string> relato;
    if (!porMaquina || !registrar) {
        std::set<std::string> achadas;
        for (auto& linha : cad.Lista) {
            if (!daFilial(linha) ||
                (porMaquina && !codigos.empty() &&
                 std::find(codigos.begin(), codigos.end(), linha.maquina) == codigos.end()))
                continue;
            achadas.insert(linha.maquina);
            relato.push_back(alvo(linha, *filial) + ": " +
                             (registrar ? (linha.marcada ? "já estava registrada." : "registrada.")
                                        : (linha.marcada ? "removida." : "não estava registrada.")));
            linha.marcada = registrar;
        }
        for (const auto& maquina : codigos)
            if (!achadas.count(maquina))
                relato.push_back(alvo({{}, chave, maquina}, *filial) + ": não estava registrada.");
    } else {
        for (const auto& maquina : codigos) {
            const bool registrada =
                std::any_of(cad.Lista.begin(), cad.Lista.end(), [&](const registry::Linha& l) {
                    return daFilial(l) && l.maquina == maquina && l.marcada;
                });
            const auto& linha = cad.AdicionaLinha(*filial, maquina, true);
            relato.push_back(alvo(linha, *filial) +
                             (registrada ? ": já estava registrada." : ": registrada."));
        }
    }
    cad.BtOkClick();
    for (const auto& linha : relato)
        out << linha << '\n';
    return 0;
}

} // namespace

int runTargetsList(db::Connection& c, std::ostream& out) {
    schema::TRotinasComunsConfiguracao rotinas(c);
    const bool porMaquina = registry::UtilizaIntegWebService(rotinas, c);
    out << (porMaquina ? ModoMaquinas : ModoFiliais) << '\n';

    std::vector<std::pair<std::string, std::string>> filiais; // code, name; in name order
    std::map<std::string, std::string> nomes;
    db::Query consulta(c);
    consulta.setSql("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY NOMEEMPRESA");
    for (consulta.open(); !consulta.eof(); consulta.next()) {
        filiais.emplace_back(base::apara(consulta.field(0).asString()), consulta.field(1).asString());
        nomes[filiais.back().first] = filiais.back().second;
    }
    consulta.close();

    consulta.setSql("SELECT MAQUINA, " + coluna(rotinas, c, "MAQUINAECF") + ", " +
                    coluna(rotinas, c, "ULTIMOID") + ", " + coluna(rotinas, c, "ULTIDSERVER") +
                    " FROM IGFMAQUINA ORDER BY 1, 2");
    std::set<std::string> registradas;
    out << "Filial\tMáquina\tNome\tULTIMOID\tULTIDSERVER\n";
    for (consulta.open(); !consulta.eof(); consulta.next()) {
        const std::string maquina = base::apara(consulta.field(0).asString());
        registradas.insert(maquina);
        const auto nome = nomes.find(maquina);
        const auto numero = [&](int i) {
            return consulta.field(i).isNull() ? std::string() : std::to_string(consulta.field(i).asInt());
        };
        out << fmt::format("{}\t{}\t{}\t{}\t{}\n", maquina, base::apara(consulta.field(1).asString()),
                           nome == nomes.end() ? std::string() : nome->second, numero(2), numero(3));
    }
    if (registradas.empty())
        out << "Nenhum alvo registrado.\n";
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
