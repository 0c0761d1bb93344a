// Benchmark of the invalid-character removal on CLIENTE:
//   1. ExecutaLimpeza over N customers made here (accents, quotes, semicolons, symbols), each row
//      that changes read again under a lock, written and committed on its own;
//   2. the least the same database work can cost on the database layer: the same reading query
//      and, for each row that changes, the same locking read, prepared update and commit, binding
//      the very values the cleanup writes, worked out before the clock starts (writing the values
//      as read would spare the engine the index and back-version work of a changed row);
//   3. ExecutaLimpeza again with CLIENTE captured (the change-log core and CLIENTE's triggers),
//      so that every update also records a change item.
// Each step starts from a copy of the same closed database file. Rows per second, and the
// ratio of step 1 to step 2. Embedded engine; forced writes off unless INTEGWEB_BENCH_FORCED=1
// (with them on, every commit waits on the disk and the ratio says nothing of our code).
//
//   build/bench/cleanup_bench [clientes (100000)] [rodadas (1)]
#include "cleanup/ClientesLimpeza.h"
#include "cleanup/ExecutaLimpeza.h"
#include "db/Query.h"
#include "demo/DemoDatabase.h"
#include "integration/ConsultasTriggersIntegracao.h"
#include "integration/GaranteNucleoCaptura.h"
#include "integration/TriggersIntegracao.h"
#include "schema/TRotinasComunsConfiguracao.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double segundosDesde(Clock::time_point inicio) {
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

db::ConnectionParams parametros(const fs::path& arquivo) {
    return {arquivo.string(), "SYSDBA", ""};
}

// Customers as an ERP fills them: accented names, quotes, semicolons, ordinal signs.
void preencheClientes(const fs::path& arquivo, int quantidade) {
    static const std::array<const char*, 8> nomes{"José D'Ávila; Filho",  "Maria \"Mariazinha\" da Conceição",
                                                  "Açougue Ñúñez Ltda",   "Café Müller São João",
                                                  "Ótica Visão Clara®",   "Ærø Importação S/A",
                                                  "Padaria «Dona Benta»", "João Batista"};
    static const std::array<const char*, 6> enderecos{"Rua A + B, 12",
                                                      "Av. Goiás, nº 1.250 – 3º andar",
                                                      "Praça Tiradentes, 45 – Sala ½",
                                                      "R. Dr. Flávio Ayres; Qd. 12; Lt. 5",
                                                      "Rua São Bento, 300 § 2",
                                                      "Rua das Flores, 10"};
    static const std::array<const char*, 5> bairros{"  Jardim São Paulo  ", "Setor Oeste", "Vila Anastácio",
                                                    "Sé", "Centro Histórico"};
    db::Connection c(parametros(arquivo));
    c.open();
    c.startTransaction();
    db::Query q(c);
    q.setSql("Insert Into Cliente (CodCliente, Nome, NomeFantasia, Endereco, Bairro, EnderecoCob, BairroCob, "
             "EnderecoEnt, BairroEnt, Email) Values (:PCodCliente, :PNome, :PNomeFantasia, :PEndereco, "
             ":PBairro, :PEnderecoCob, :PBairroCob, :PEnderecoEnt, :PBairroEnt, :PEmail)");
    for (int i = 0; i < quantidade; ++i) {
        const auto n = static_cast<std::size_t>(i);
        q.param("PCodCliente") = fmt::format("B{:07}", i);
        q.param("PNome") = nomes[n % nomes.size()];
        q.param("PNomeFantasia") = nomes[(n / 3) % nomes.size()];
        q.param("PEndereco") = enderecos[n % enderecos.size()];
        q.param("PBairro") = bairros[n % bairros.size()];
        q.param("PEnderecoCob") = enderecos[(n / 2) % enderecos.size()];
        q.param("PBairroCob") = bairros[(n / 2) % bairros.size()];
        q.param("PEnderecoEnt") = enderecos[(n / 5) % enderecos.size()];
        q.param("PBairroEnt") = bairros[(n / 5) % bairros.size()];
        q.param("PEmail") = i % 4 == 0
                                ? fmt::format("cliente{}@example.com.br;financeiro{}@example.com.br", i, i)
                                : fmt::format("cliente{}@example.com.br", i);
        q.execute();
    }
    c.commit();
}

void capturaCliente(const fs::path& arquivo) {
    db::Connection c(parametros(arquivo));
    c.open();
    schema::TRotinasComunsConfiguracao rotinas(c);
    db::Query q(c), consultaChave(c), consultaTriggers(c);
    integracao::PreparaConsultaChavePrimaria(consultaChave);
    integracao::PreparaConsultaTriggersIntegracao(consultaTriggers);
    integracao::GaranteNucleoCaptura(rotinas, c, q);
    if (integracao::CriaTriggersIntegracao(rotinas, c, q, consultaChave, consultaTriggers, "CLIENTE") !=
        integracao::ResultadoTriggers::Criadas)
        throw std::runtime_error("as triggers de CLIENTE não foram criadas");
}

// The cleaned values of every customer, in the order the reading query gives them.
std::vector<cleanup::ClienteLido> limposAntes(const fs::path& arquivo) {
    db::Connection c(parametros(arquivo));
    c.open();
    std::vector<cleanup::ClienteLido> clientes;
    cleanup::PercorreClientes(c, [&](const cleanup::ClienteLido& cliente) { clientes.push_back(cliente); });
    return clientes;
}

// The same reading query and, for the rows that change, the same locking read, prepared update
// and commit, with none of the cleanup's own work.
std::int64_t lacoMinimo(db::Connection& c, const std::vector<cleanup::ClienteLido>& limpos) {
    db::Query leitura(c), releitura(c), gravacao(c);
    leitura.setSql(std::string(cleanup::SelecaoClientes));
    releitura.setSql(std::string(cleanup::SelecaoClientes) + " Where CodCliente = :PCodCliente With Lock");
    gravacao.setSql("Update Cliente Set Nome = :PNome, NomeFantasia = :PNomeFantasia, "
                    "Endereco = :PEndereco, Bairro = :PBairro, EnderecoCob = :PEnderecoCob, "
                    "BairroCob = :PBairroCob, EnderecoEnt = :PEnderecoEnt, BairroEnt = :PBairroEnt, "
                    "Email = :PEmail Where CodCliente = :PCodCliente");
    const std::array<const char*, 9> nomes{"PNome",        "PNomeFantasia", "PEndereco",
                                           "PBairro",      "PEnderecoCob",  "PBairroCob",
                                           "PEnderecoEnt", "PBairroEnt",    "PEmail"};
    std::array<db::Param*, 9> parametros{};
    for (std::size_t i = 0; i < nomes.size(); ++i)
        parametros[i] = &gravacao.param(nomes[i]);
    std::size_t linha = 0;
    for (leitura.open(); !leitura.eof(); leitura.next(), ++linha) {
        const auto& cliente = limpos.at(linha);
        if (!cliente.mudaAlgum())
            continue;
        c.startTransaction();
        releitura.param("PCodCliente") = leitura.field(0).value;
        releitura.open();
        releitura.close();
        for (std::size_t i = 0; i < nomes.size(); ++i) {
            if (cliente.nulos[i])
                parametros[i]->clear();
            else
                *parametros[i] = cliente.limpos[i];
        }
        gravacao.param("PCodCliente") = leitura.field(0).value;
        gravacao.execute();
        c.commit();
    }
    return static_cast<std::int64_t>(linha);
}

struct Medida {
    double segundos = 0;
    std::int64_t linhas = 0;
    double porSegundo() const { return segundos > 0 ? static_cast<double>(linhas) / segundos : 0; }
};

template <class Passo> Medida mede(const fs::path& arquivo, Passo&& passo) {
    db::Connection c(parametros(arquivo));
    c.open();
    Medida m;
    const auto inicio = Clock::now();
    m.linhas = passo(c);
    m.segundos = segundosDesde(inicio);
    return m;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int clientes = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 1;
    if (clientes <= 0 || rodadas <= 0) {
        fmt::print(stderr, "uso: cleanup_bench [clientes (100000)] [rodadas (1)]\n");
        return 2;
    }
    const bool forcada = std::getenv("INTEGWEB_BENCH_FORCED") != nullptr;
    const auto pasta = fs::temp_directory_path() / fmt::format("integweb-cleanup-bench-{}", ::getpid());
    fs::create_directories(pasta);
    int rc = 0;
    try {
        const auto base = pasta / "base.fdb";
        fmt::print("Banco de demonstração com {} clientes a mais (gravação forçada {})...\n", clientes,
                   forcada ? "ligada" : "desligada");
        demo::createDemoDatabase(base, forcada);
        preencheClientes(base, clientes);
        const auto capturada = pasta / "capturada.fdb";
        fs::copy_file(base, capturada);
        capturaCliente(capturada);
        const auto limpos = limposAntes(base);

        std::vector<double> limpeza, minimo, comCaptura, razoes, razoesCaptura;
        std::int64_t linhas = 0;
        cleanup::ResultadoLimpeza resultado;
        for (int r = 0; r < rodadas; ++r) {
            const auto a = pasta / "a.fdb", b = pasta / "b.fdb", c = pasta / "c.fdb";
            for (const auto& [de, para] : {std::pair{base, a}, std::pair{base, b}, std::pair{capturada, c}})
                fs::copy_file(de, para, fs::copy_options::overwrite_existing);
            // Alternating the order spreads the disk's moods over both.
            auto um = [&] {
                return mede(a, [&](db::Connection& con) {
                    resultado = cleanup::ExecutaLimpeza(con);
                    return resultado.clientes;
                });
            };
            auto dois = [&] { return mede(b, [&](db::Connection& con) { return lacoMinimo(con, limpos); }); };
            Medida m1, m2;
            if (r % 2 == 0) {
                m1 = um();
                m2 = dois();
            } else {
                m2 = dois();
                m1 = um();
            }
            const Medida m3 =
                mede(c, [](db::Connection& con) { return cleanup::ExecutaLimpeza(con).clientes; });
            linhas = m1.linhas;
            limpeza.push_back(m1.porSegundo());
            minimo.push_back(m2.porSegundo());
            comCaptura.push_back(m3.porSegundo());
            // Each round's two runs share the machine's mood of the moment: their ratio is steadier.
            razoes.push_back(m1.porSegundo() / m2.porSegundo());
            razoesCaptura.push_back(m3.porSegundo() / m1.porSegundo());
            fmt::print("rodada {}: limpeza {:.0f} linhas/s, laço mínimo {:.0f} linhas/s, com captura {:.0f} "
                       "linhas/s\n",
                       r + 1, m1.porSegundo(), m2.porSegundo(), m3.porSegundo());
        }
        const double l = mediana(limpeza), m = mediana(minimo), k = mediana(comCaptura);
        fmt::print(
            "\n{} linhas ({} alteradas, {} valores); medianas de {} rodada(s), razões rodada a rodada:\n",
            linhas, resultado.clientesAlterados, resultado.valoresAlterados, rodadas);
        fmt::print("  ExecutaLimpeza            {:>8.0f} linhas/s\n", l);
        fmt::print("  laço mínimo (camada db)   {:>8.0f} linhas/s   razão limpeza/mínimo = {:.2f}\n", m,
                   mediana(razoes));
        fmt::print("  ExecutaLimpeza, capturado {:>8.0f} linhas/s   razão capturado/limpeza = {:.2f}\n", k,
                   mediana(razoesCaptura));
    } catch (const std::exception& e) {
        fmt::print(stderr, "{}\n", e.what());
        rc = 1;
    }
    fs::remove_all(pasta);
    return rc;
}
