/*
 * Checks the pure formatting functions of the log: the daily file name built from folder, program
 * name and date, the turning of a local time into a calendar day and its compact eight-digit form,
 * and the layout of one line. Each test feeds fixed inputs and compares them with literal expected
 * strings, so any change to the name or line layout must be matched in these tables. No file or
 * clock is touched.
 */
#include "log/FormatoLog.h"

#include <gtest/gtest.h>

namespace logs {
namespace {

using namespace std::chrono;

// Builds a std::tm by hand with the offsets std::tm uses, years since 1900 and months from 0,
// leaving every other field zero; momento(2024, 3, 5, ...) gives tm_year 124 and tm_mon 2.
std::tm momento(int ano, int mes, int dia, int hora, int minuto, int segundo) {
    std::tm t{};
    t.tm_year = ano - 1900;
    t.tm_mon = mes - 1;
    t.tm_mday = dia;
    t.tm_hour = hora;
    t.tm_min = minuto;
    t.tm_sec = segundo;
    return t;
}

TEST(FormatoLog, NomeDoArquivoLevaPastaNomeDoProgramaEDia) {
    struct Caso {
        year_month_day dia;
        const char* nomeLog;
        const char* esperado;
    };
    // The third case shows that an empty program name simply drops out, leaving "Log" followed
    // directly by the date.
    const Caso casos[] = {
        {2024y / March / 5d, "Servidor", "/opt/console/log/LogServidor20240305.txt"},
        {2023y / December / 31d, "integweb-console", "/opt/console/log/Logintegweb-console20231231.txt"},
        {2025y / January / 1d, "", "/opt/console/log/Log20250101.txt"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(nomeArquivoLog("/opt/console/log", caso.nomeLog, caso.dia), caso.esperado);
}

TEST(FormatoLog, DiaDeUmaHoraLocal) {
    // The last second of a leap day must still map to that same day.
    EXPECT_EQ(diaDe(momento(2024, 2, 29, 23, 59, 59)), 2024y / February / 29d);
    // A single-digit day is zero-padded, so day 9 becomes "09" in "20240209".
    EXPECT_EQ(diaCompacto(2024y / February / 9d), "20240209");
}

TEST(FormatoLog, LinhaDeCadaNivel) {
    struct Caso {
        NivelLog nivel;
        const char* esperado;
    };
    const Caso casos[] = {
        {NivelLog::Info, "2024-03-05 14:22:01 00000A1C INFO : [TConexao                        ] texto\r\n"},
        {NivelLog::Erro, "2024-03-05 14:22:01 00000A1C ERRO : [TConexao                        ] texto\r\n"},
        {NivelLog::Alerta,
         "2024-03-05 14:22:01 00000A1C ALERTA : [TConexao                        ] texto\r\n"},
        {NivelLog::Debug,
         "2024-03-05 14:22:01 00000A1C DEBUG : [TConexao                        ] texto\r\n"},
    };
    // Only the level word changes between cases, and it is not padded, so the ALERTA and DEBUG
    // lines come out longer than the INFO one.
    for (const auto& caso : casos)
        EXPECT_EQ(formataLinha(momento(2024, 3, 5, 14, 22, 1), 0xA1C, caso.nivel, "TConexao", "texto"),
                  caso.esperado);
}

TEST(FormatoLog, HoraEmVinteEQuatroHorasEThreadEmOitoDigitosMaiusculos) {
    // Thread id 0 is written as eight zeros, and hour 3 keeps its leading zero.
    EXPECT_EQ(formataLinha(momento(2024, 1, 2, 3, 4, 5), 0, NivelLog::Info, "X", "m"),
              "2024-01-02 03:04:05 00000000 INFO : [X                               ] m\r\n");
    // The id 0xABCDEF12 fills all eight digits in uppercase hex, and 23 shows the hour is on the
    // 24-hour clock.
    EXPECT_EQ(formataLinha(momento(2024, 12, 31, 23, 59, 58), 0xABCDEF12, NivelLog::Info, "X", "m"),
              "2024-12-31 23:59:58 ABCDEF12 INFO : [X                               ] m\r\n");
}

TEST(FormatoLog, RemetentePreenchidoAteTrintaEDoisSemCorte) {
    struct Caso {
        std::string remetente;
        std::string entreColchetes;
    };
    // Inside the brackets the sender is padded with spaces to 32 characters and never cut: 11
    // characters get 21 spaces, 31 get one, 32 and 35 stay as they are, and an empty sender
    // becomes "*".
    const Caso casos[] = {
        {"", "*"},
        {"TLogArquivo", "TLogArquivo" + std::string(21, ' ')},
        {std::string(31, 'A'), std::string(31, 'A') + " "},
        {std::string(32, 'B'), std::string(32, 'B')},
        {std::string(35, 'C'), std::string(35, 'C')},
    };
    for (const auto& caso : casos) {
        const auto linha =
            formataLinha(momento(2024, 3, 5, 14, 22, 1), 1, NivelLog::Info, caso.remetente, "m");
        // The streamed size identifies which case failed.
        EXPECT_EQ(linha, "2024-03-05 14:22:01 00000001 INFO : [" + caso.entreColchetes + "] m\r\n")
            << "remetente de " << caso.remetente.size() << " caracteres";
    }
}

TEST(FormatoLog, MensagemVaiComoEstaInclusiveAcentosEQuebras) {
    // The message is copied byte for byte: empty, with UTF-8 accents, with percent signs and
    // braces that are not treated as format specifiers, and even with an embedded CR LF; only the
    // final CR LF is added.
    for (const std::string mensagem : {"", "Conexão não estabelecida: 100% {falha}", "linha 1\r\nlinha 2"})
        EXPECT_EQ(formataLinha(momento(2024, 3, 5, 14, 22, 1), 1, NivelLog::Erro, "", mensagem),
                  "2024-03-05 14:22:01 00000001 ERRO : [*] " + mensagem + "\r\n");
}

} // namespace
} // namespace logs
