/*
 * Records the statements sent through a db::Connection and replays them through the isql-fb
 * command-line tool, so both can be timed on the same work. Gravador observes the connection and
 * numbers each explicit transaction; comLiterais turns each recorded statement into plain SQL with
 * its parameters inlined; montaRoteiroIsql wraps those texts in an isql script with a terminator
 * and COMMIT points; gravaRoteiro writes the script as Windows-1252; executaIsql runs isql-fb on
 * it and counts the failures it reports. The script must be written by gravaRoteiro before
 * executaIsql reads it from the same path.
 */
#include "IsqlReplay.h"

#include "base/Win1252.h"
#include "db/Error.h"

#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <firebird/Interface.h>
#include <fmt/format.h>
#include <fstream>
#include <ibase.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <variant>

extern char** environ;

namespace bench {
namespace {

// Reads one integer item of an info buffer.
std::int64_t infoInt(const unsigned char* buffer, std::size_t size, unsigned char item) {
    // Each item is a tag byte, a two-byte length and the value, so a header needs three bytes;
    // e.g. a tag with length 4 has its value at i+3 and the next tag at i+7.
    for (std::size_t i = 0; i + 3 <= size && buffer[i] != isc_info_end;) {
        auto len = static_cast<short>(isc_portable_integer(buffer + i + 1, 2));
        if (buffer[i] == item)
            return isc_portable_integer(buffer + i + 3, len);
        i += 3 + static_cast<std::size_t>(len);
    }
    throw db::Error(fmt::format("Item {} ausente da resposta do servidor.", item));
}

bool caractereDeNome(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

std::string literal(const db::Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v))
        return fmt::format("{}", *d);
    if (auto* s = std::get_if<std::string>(&v))
        return db::quote(*s);
    if (auto* t = std::get_if<db::Timestamp>(&v))
        return fmt::format("CAST('{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:04}' AS DATE)", t->year, t->month,
                           t->day, t->hour, t->minute, t->second, t->fraction);
    return "NULL";
}

} // namespace

// The observer keeps this, so the Gravador must outlive every statement sent while it is
// registered; copying is deleted for that reason.
Gravador::Gravador(db::Connection& conexao) : conexao_(conexao) {
    observador_ = conexao_.addObserver([this](const db::StatementEvent& e) {
        // A statement outside an explicit transaction runs in one of its own, committed at once.
        std::int64_t transacao = 0;
        if (conexao_.inTransaction()) {
            // Held until the recording ends, a committed transaction's object keeps its
            // address: a new transaction never looks like the last one. No round trip.
            auto [it, nova] = transacoes_.try_emplace(conexao_.transaction(), transacoes_.size() + 1);
            // addRef keeps the transaction object alive, so its address cannot be reused and
            // mistaken for an earlier key; the destructor releases each reference.
            if (nova)
                it->first->addRef();
            transacao = it->second;
        }
        instrucoes_.push_back({e.sql, e.params, transacao});
    });
}

Gravador::~Gravador() {
    conexao_.removeObserver(observador_);
    for (auto& [transacao, id] : transacoes_)
        transacao->release();
}

std::int64_t proximaTransacao(db::Connection& conexao) {
    auto* status = Firebird::fb_get_master_interface()->getStatus();
    Firebird::CheckStatusWrapper st(status);
    const unsigned char itens[] = {isc_info_next_transaction, isc_info_end};
    unsigned char resposta[32] = {};
    conexao.attachment()->getInfo(&st, sizeof itens, itens, sizeof resposta, resposta);
    // The status is read before dispose, because dispose ends the wrapper's status object.
    bool falhou = st.getState() & Firebird::IStatus::STATE_ERRORS;
    status->dispose();
    if (falhou)
        throw db::Error("Não foi possível ler o próximo número de transação.");
    return infoInt(resposta, sizeof resposta, isc_info_next_transaction);
}

// Follows the rules of the layer's parameter parser: quotes of both kinds, "--" and "/* */".
std::string comLiterais(const Instrucao& instrucao) {
    const std::string& sql = instrucao.sql;
    if (instrucao.parametros.empty())
        return sql; // parameter parsing was off: ":NAME" are PSQL variables
    std::string saida;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    while (i < n) {
        char c = sql[i];
        std::size_t fim = i + 1;
        if (c == '\'' || c == '"') {
            // A literal runs to the next lone quote of its kind; doubled quotes stay inside.
            while (fim < n) {
                // A doubled quote is skipped two characters at a time, so 'it''s' is one literal
                // and ends only at the last quote.
                if (sql[fim] == c && !(fim + 1 < n && sql[fim + 1] == c)) {
                    ++fim;
                    break;
                }
                fim += sql[fim] == c ? 2 : 1;
            }
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // fim stops at the newline, not past it, so the newline is copied on the next pass;
            // without a newline the comment runs to the end.
            fim = std::min(sql.find('\n', i), n);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            auto f = sql.find("*/", i + 2);
            // An unclosed comment runs to the end of the text.
            fim = f == std::string::npos ? n : f + 2;
        } else if (c == ':' && i + 1 < n && caractereDeNome(sql[i + 1])) {
            while (fim < n && caractereDeNome(sql[fim]))
                ++fim;
            std::string nome = sql.substr(i + 1, fim - i - 1);
            // Names are compared in upper case, so ":pnome" finds PNOME.
            for (char& ch : nome)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            const db::Value* valor = nullptr;
            // There is no break, so with duplicate names the last value wins; a name with no value
            // becomes NULL.
            for (const auto& [n2, v] : instrucao.parametros)
                if (n2 == nome)
                    valor = &v;
            saida += valor ? literal(*valor) : "NULL";
            i = fim;
            continue;
        }
        saida.append(sql, i, fim - i);
        i = fim;
    }
    return saida;
}

RoteiroIsql montaRoteiroIsql(const std::vector<Instrucao>& instrucoes) {
    RoteiroIsql r;
    std::vector<std::string> textos;
    textos.reserve(instrucoes.size());
    for (const auto& i : instrucoes)
        textos.push_back(comLiterais(i));

    // A terminator that no statement contains: trigger and procedure bodies hold ";".
    std::string term = "^";
    auto contem = [&](const std::string& t) {
        for (const auto& s : textos)
            if (s.find(t) != std::string::npos)
                return true;
        return false;
    };
    // Tries "^", then "#FIM0#", "#FIM1#" and so on until no statement text contains the candidate.
    for (int k = 0; contem(term); ++k)
        term = fmt::format("#FIM{}#", k);

    std::ostringstream out;
    out << "SET AUTODDL OFF;\n"
           "SET KEEP_TRAN_PARAMS ON;\n"
           "SET TRANSACTION READ WRITE WAIT ISOLATION LEVEL READ COMMITTED RECORD_VERSION;\n"
        << "SET TERM " << term << " ;\n";
    auto commit = [&] {
        out << "COMMIT " << term << '\n';
        ++r.commits;
    };
    std::int64_t aberta = 0; // the explicit transaction the script is in, 0 when none
    // With transactions 0, 1, 1, 2: commit after the first, none between the two 1s, one before
    // the 2 and one at the end, three COMMITs in all; a 0 after an open transaction commits both
    // before and after it.
    for (std::size_t k = 0; k < instrucoes.size(); ++k) {
        std::int64_t t = instrucoes[k].transacao;
        if (aberta != 0 && t != aberta)
            commit();
        out << textos[k] << '\n' << term << '\n';
        ++r.instrucoes;
        if (t == 0)
            commit();
        aberta = t;
    }
    if (aberta != 0)
        commit();
    out << "SET TERM ; " << term << '\n';
    r.texto = out.str();
    return r;
}

void gravaRoteiro(const RoteiroIsql& roteiro, const std::filesystem::path& arquivo) {
    std::ofstream f(arquivo, std::ios::binary);
    // The conversion matches the "-ch WIN1252" that executaIsql passes to isql-fb.
    f << base::utf8ToWin1252(roteiro.texto);
    if (!f.flush())
        throw db::Error(fmt::format("Não foi possível gravar {}.", arquivo.string()));
}

ResultadoIsql executaIsql(const std::string& banco, const std::string& senha,
                          const std::filesystem::path& roteiro) {
    std::vector<std::string> args = {"isql-fb", "-q", "-user", "SYSDBA", "-ch", "WIN1252"};
    if (!senha.empty()) {
        args.push_back("-password");
        args.push_back(senha);
    }
    args.push_back(banco);
    args.push_back("-i");
    args.push_back(roteiro.string());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string saida = roteiro.string() + ".out";
    const std::string erros = roteiro.string() + ".err";
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // isql-fb's standard output and error go to files named after the script, truncated on each
    // run.
    posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acoes, 2, erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    // The clock starts before the spawn, so process start and exit are part of the time.
    auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "isql-fb", &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (rc != 0)
        throw db::Error("isql-fb não pôde ser executado (pacote firebird3.0-utils).");
    int estado = 0;
    waitpid(pid, &estado, 0);
    ResultadoIsql r;
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

    std::ifstream e(erros);
    std::string linha;
    bool guardar = false;
    while (std::getline(e, linha)) {
        if (linha.rfind("Statement failed", 0) == 0) {
            // Only the first failure's message is kept; later ones only raise the count.
            guardar = ++r.falhas == 1;
            continue;
        }
        // Message lines run from "Statement failed" up to the "After line" line and are joined
        // with " / ".
        if (guardar && !linha.empty() && linha.rfind("After line", 0) != 0)
            r.primeiraFalha += (r.primeiraFalha.empty() ? "" : " / ") + base::win1252ToUtf8(linha);
        else if (linha.rfind("After line", 0) == 0)
            guardar = false;
    }
    // An abnormal exit throws only when no failure was counted.
    if (!WIFEXITED(estado) && r.falhas == 0)
        throw db::Error("isql-fb terminou de forma anormal.");
    return r;
}

} // namespace bench
