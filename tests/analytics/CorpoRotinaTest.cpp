/*
 * Pins the exact report body that CorpoRotina builds from the session and the routine name, and
 * the way FormataCnpj renders a company or person number.
 */
#include "analytics/CorpoRotina.h"

#include <gtest/gtest.h>

namespace {

analytics::DadosSessao sessao() {
    return {"ESTACAO01", "12345678000190", "Matriz São Paulo", "v.29.07dd0(RL)"};
}

TEST(CorpoRotinaTest, MembersInOrderOnePerLineWithCrLfAndNoLineEndAfterTheBrace) {
    // The first line is "{ ", every member line ends with ", " and CRLF except the last, which
    // ends with " " and CRLF; the closing brace has no line end, the unit is fixed text, and the
    // raw CNPJ comes out masked.
    EXPECT_EQ(analytics::CorpoRotina(sessao(), "Configuração"), "{ \r\n"
                                                                "  \"nomeUsuario\": \"ESTACAO01\", \r\n"
                                                                "  \"unit\": \"Sem Unit - Linux\", \r\n"
                                                                "  \"rotina\": \"Configuração\", \r\n"
                                                                "  \"cnpj\": \"12.345.678/0001-90\", \r\n"
                                                                "  \"nomeCnpj\": \"Matriz São Paulo\", \r\n"
                                                                "  \"versao\": \"v.29.07dd0(RL)\" \r\n"
                                                                "}");
}

TEST(CorpoRotinaTest, ValuesAreEscapedAsJsonRequires) {
    auto s = sessao();
    s.NomeEmpresa = "Loja \"Central\" \\ Sul\t1";
    const std::string corpo = analytics::CorpoRotina(s, "Janela \"A\"\nlinha\x01");
    EXPECT_NE(corpo.find(R"("rotina": "Janela \"A\"\nlinha\u0001")"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find(R"("nomeCnpj": "Loja \"Central\" \\ Sul\t1")"), std::string::npos) << corpo;
}

TEST(CorpoRotinaTest, WorkstationNameIsCutTo15Characters) {
    auto s = sessao();
    s.NomeComputador = "ESTAÇÃODETRABALHO-MUITO-LONGA";
    // The cut counts characters, not bytes: Ç and Ã take two bytes each in UTF-8, yet
    // "ESTAÇÃODETRABAL" is exactly 15 characters.
    EXPECT_NE(analytics::CorpoRotina(s, "x").find("\"nomeUsuario\": \"ESTAÇÃODETRABAL\","),
              std::string::npos);
}

TEST(FormataCnpjTest, FourteenDigitsAsCnpjElevenAsCpfOtherwiseAsStored) {
    const struct {
        const char* cgc;
        const char* esperado;
    } casos[] = {
        {"12345678000190", "12.345.678/0001-90"},
        {"12.345.678/0001-90", "12.345.678/0001-90"},
        {" 12345678000190 ", "12.345.678/0001-90"},
        {"12345678909", "123.456.789-09"},
        {"123.456.789-09", "123.456.789-09"},
        {"", ""},
        {"ISENTO", "ISENTO"},
        {"1234567890123", "1234567890123"},
    };
    // Fourteen digits get the CNPJ mask and eleven the CPF mask; a masked or space-padded value
    // comes out the same. Thirteen digits, empty text and words come back unchanged.
    for (const auto& caso : casos)
        EXPECT_EQ(analytics::FormataCnpj(caso.cgc), caso.esperado) << caso.cgc;
}

} // namespace
