/*
 * Turns server error texts into Portuguese messages for the user. The text is upper-cased in ASCII
 * only and searched for fixed markers: first a duplicate key, then a validation error on a NULL
 * value, then the table's markers in order. The first hit decides. For the validation case, the
 * column name is cut from the original text. A text that matches no marker is returned unchanged.
 */
#include "conexao/TraduzErroBanco.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace conexao {
namespace {

// Written in upper case because the markers are matched against the upper-cased text.
constexpr std::string_view MarcadorChaveDuplicada = "VIOLATION OF PRIMARY OR UNIQUE KEY";
constexpr std::string_view MarcadorValidacao = "VALIDATION ERROR FOR COLUMN";
// Both this and MarcadorValidacao must be present. A validation error on a non-null value falls
// through to the table.
constexpr std::string_view MarcadorNulo = "*** NULL ***";

constexpr std::string_view MensagemChaveDuplicada = "O registro não pode ser gravado, os dados informados "
                                                    "estão duplicados.\rFavor acionar o suporte técnico.";
// The two halves surround the column name from nomeDoCampo. When no name is found, that name is
// empty and the user sees ''.
constexpr std::string_view MensagemCampoInvalidoInicio = "O registro não pode ser gravado, o campo '";
constexpr std::string_view MensagemCampoInvalidoFim =
    "' possui um valor inválido. Localize o campo e destaque um valor correto. ";

// Shared by the consistency-check and corrupt-file markers.
constexpr std::string_view MensagemArquivoInacessivel =
    "O arquivo Banco de Dados está inacessível no momento.\rAcione o suporte para validar a causa e realizar "
    "a "
    "possível correção.";
// Shared by TABLE UNKNOWN and VIOLATION OF FOREIGN KEY CONSTRAINT.
constexpr std::string_view MensagemEstruturaIncorreta =
    "O Banco de Dados está com a estrutura incorreta, não sendo possível gravar a informação. Acione o "
    "suporte "
    "para validar a causa e realizar a possível correção";

// Markers after the first two, in the order they are tried.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> Marcadores{{
    {"INTERNAL GDS SOFTWARE CONSISTENCY CHECK", MensagemArquivoInacessivel},
    {"DATABASE FILE APPEARS CORRUPT", MensagemArquivoInacessivel},
    {"I/O ERROR FOR FILE ", "O arquivo Banco de Dados está inacessível no momento.\rCertifique-se de que o "
                            "seu servidor esteja ligado, "
                            "caso persista acione o suporte para validar a causa e realizar a correção"},
    {"TABLE UNKNOWN", MensagemEstruturaIncorreta},
    {"COLUMN UNKNOWN", "Campo não existe. Verificar integridade dos metadados no painel cliente."},
    {"VIOLATION OF FOREIGN KEY CONSTRAINT", MensagemEstruturaIncorreta},
    {"ARITHMETIC EXCEPTION, NUMERIC OVERFLOW, OR STRING TRUNCATION",
     "A informação preenchida está ultrapassando o tamanho suportado pelo campo.\rFaça uma vistoria dos "
     "campos "
     "que está preenchendo e certifique-se de que a quantidade de caracteres informados em cada campo não "
     "está "
     "ultrapassando, como por exemplo um numero a mais ou um nome grande. Caso não identifique, acione o "
     "suporte "
     "para validar a causa e realizar a possível correção"},
    {"LOCK CONFLICT ON NO WAIT TRANSACTION",
     "Interrompa o processo que está executando, está sendo executada uma ação no mesmo registro e isto está "
     "causando impacto para gravar os dados. Certifique-se de que não há outro usuário realizando o mesmo "
     "processo "
     "antes de efetuar uma nova tentativa."},
    {"CONVERSION ERROR FROM STRING",
     "Possivelmente existe uma divergência na estrutura dos bancos de dados. No servidor da filial, acesse o "
     "Painel Cliente e clique no botão 'Verificar Integridade', provavelmente vai apresentar alguns dados e "
     "assim "
     "deverá acionar o suporte e passar essa informação."},
    {"THE OPERATION TIMED OUT",
     "Durante a integração dos dados, foi excedido o tempo limite suportado para sincronizar a quantidade de "
     "registros definido no pacote.\rIsso pode ocorrer por uma possível instabilidade da sua conexão de "
     "internet "
     "em enviar o pacote de dados. Recomendamos inicialmente certificar se a internet está estável, caso "
     "sim, "
     "acione nossa equipe de suporte."},
    {"UNAVAILABLE DATABASE",
     "Banco de Dados inacessível.\rCaso este alerta esteja ocorrendo apenas neste computador, recomendo "
     "reinicia-lo. Se está ocorrendo em todos os computadores da empresa, a orientação é reiniciar o "
     "servidor. "
     "\rFeito os procedimentos recomendados e a situação persiste, acione o suporte para validar a causa e "
     "realizar a possível correção."},
    {"ERROR WHILE TRYING TO OPEN FILE", "Banco de dados inacessível. \rA situação pode ocorrer por alguma "
                                        "mudança no endereço do seu banco de dados, "
                                        "sendo assim será necessário efetuar a correção. Acione o suporte "
                                        "para validar a causa e realizar a possível "
                                        "correção."},
    {"UNABLE TO COMPLETE NETWORK REQUEST TO HOST",
     "Banco de dados inacessível.\rCaso este alerta esteja ocorrendo apenas neste computador, recomendo "
     "verificar a sua conexão e\\ou cabo de rede. Se está ocorrendo em todos os computadores da empresa, a "
     "orientação é verificar a conexão de rede interna da sua empresa, se necessário acione o técnico "
     "responsável pela sua Infra-estrutura."},
}};

// Only ASCII letters change: the markers are ASCII, and UTF-8 sequences must stay whole.
std::string maiusculas(std::string texto) {
    // Plain arithmetic instead of std::toupper keeps the result independent of the C locale. Since
    // the size never changes, every byte keeps its offset.
    std::ranges::transform(texto, texto.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return texto;
}

// Byte offset of the n-th character (from 1) of a UTF-8 text; the text's size when it is shorter.
std::size_t inicioDoCaractere(std::string_view texto, std::size_t n) {
    // Example: in "aé," (bytes 'a', C3, A9, ',') n = 3 returns 3, the comma's offset, because A9
    // is a continuation byte; n = 29 returns 4, the size.
    std::size_t caractere = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const bool continuacao = (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80;
        if (!continuacao && ++caractere == n)
            return i;
    }
    return texto.size();
}

// The column of "validation error for column <name>, value ...": from the 29th character up to
// the first comma; nothing when there is no comma or it comes earlier.
std::string nomeDoCampo(std::string_view texto) {
    // Searched in the original text, whose byte offsets inicioDoCaractere also uses.
    const std::size_t virgula = texto.find(',');
    if (virgula == std::string_view::npos)
        return {};
    // Character 29 is the first after the 28 characters of "validation error for column " when the
    // message starts with them. Example: "validation error for column NOME, value "*** null ***""
    // gives "NOME".
    const std::size_t inicio = inicioDoCaractere(texto, 29);
    return inicio < virgula ? std::string(texto.substr(inicio, virgula - inicio)) : std::string{};
}

} // namespace

std::string TraduzErroBanco(const std::string& textoErro) {
    // Only this copy is upper-cased. The original is kept for the column name and for the
    // unmatched return.
    const std::string texto = maiusculas(textoErro);
    const auto contem = [&texto](std::string_view marcador) {
        return texto.find(marcador) != std::string::npos;
    };

    // Tried before every other marker, so a text that also holds a later marker still gets this
    // message.
    if (contem(MarcadorChaveDuplicada))
        return std::string(MensagemChaveDuplicada);
    if (contem(MarcadorValidacao) && contem(MarcadorNulo))
        return std::string(MensagemCampoInvalidoInicio) + nomeDoCampo(textoErro) +
               std::string(MensagemCampoInvalidoFim);
    // The first match wins. Example: a text with both TABLE UNKNOWN and COLUMN UNKNOWN gets the
    // structure message, because TABLE UNKNOWN comes earlier.
    for (const auto& [marcador, mensagem] : Marcadores)
        if (contem(marcador))
            return std::string(mensagem);
    // An untranslated text comes back exactly as given, in its original case.
    return textoErro;
}

} // namespace conexao
