/*
 * Builds the plain-text message that enviaSmtp uploads. The sender name and subject are converted
 * to ISO-8859-1, every header value loses its CR and LF, and each body line is converted and then
 * encoded as quoted-printable ending in CRLF. The Date header comes from the time the caller
 * passes in, shown in local time.
 */
#include "notify/MensagemMime.h"

#include "base/Clock.h"

#include <fmt/format.h>

#include <array>
#include <ctime>

namespace notify {
namespace {

constexpr std::size_t LarguraLinhaQp = 76;

// Dropping CR and LF keeps a value from starting a header line of its own.
std::string semQuebras(std::string_view valor) {
    std::string out;
    for (char c : valor)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

// One body line, quoted-printable, with soft breaks so that no encoded line passes 76.
std::string linhaQuotedPrintable(std::string_view latin1) {
    std::string out;
    std::size_t coluna = 0;
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        const auto c = static_cast<unsigned char>(latin1[i]);
        const bool ultimo = i + 1 == latin1.size();
        std::string pedaco;
        // Printable ASCII other than "=" passes as is, and so do space and tab unless they are the
        // last character. Everything else is escaped; "é" (0xE9), for example, becomes "=E9".
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo))
            pedaco = static_cast<char>(c);
        else
            pedaco = fmt::format("={:02X}", c);
        // Breaks before a piece would go past column 75, which leaves room for the soft-break "=".
        // An escape is never split across two lines.
        if (coluna + pedaco.size() > LarguraLinhaQp - 1) {
            out += "=\r\n";
            coluna = 0;
        }
        out += pedaco;
        coluna += pedaco.size();
    }
    return out;
}

// RFC 5322 date, in the machine's time zone.
std::string dataRfc5322(std::chrono::system_clock::time_point data) {
    static constexpr std::array<const char*, 7> dias = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> meses = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm t = base::localTime(data);
    // tm_gmtoff is in seconds east of UTC. For example, -10800 becomes -180 minutes and prints as
    // "-0300".
    const long deslocamento = t.tm_gmtoff / 60;
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} {}{:02}{:02}", dias[t.tm_wday], t.tm_mday,
                       meses[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec,
                       deslocamento < 0 ? '-' : '+', std::labs(deslocamento) / 60,
                       std::labs(deslocamento) % 60);
}

} // namespace

std::string paraLatin1(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The sequence length comes from the lead byte. A stray continuation byte gets -1, so no
        // byte is consumed after it and it becomes a single "?".
        int resto = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        char32_t ponto = resto == 3 ? c & 0x07 : resto == 2 ? c & 0x0F : c & 0x1F;
        std::size_t j = i + 1;
        for (; resto > 0 && j < utf8.size() && (static_cast<unsigned char>(utf8[j]) & 0xC0) == 0x80;
             ++j, --resto)
            ponto = (ponto << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        // Only a complete sequence whose code point fits in one byte survives. "é" (C3 A9) becomes
        // 0xE9, while "€" (E2 82 AC) becomes "?".
        out += resto == 0 && ponto <= 0xFF ? static_cast<char>(ponto) : '?';
        // A truncated sequence resumes at the byte that broke it, so the character that follows is
        // not lost.
        i = resto == 0 ? j : std::max(j, i + 1);
    }
    return out;
}

std::string montaMensagemMime(const MensagemEmail& mensagem, std::chrono::system_clock::time_point data) {
    std::string para;
    for (const auto& d : mensagem.destinatarios)
        para += (para.empty() ? "" : ", ") + semQuebras(d);
    std::string out;
    out += "Date: " + dataRfc5322(data) + "\r\n";
    out += "From: \"" + semQuebras(paraLatin1(mensagem.nomeRemetente)) + "\" <" +
           semQuebras(mensagem.remetente) + ">\r\n";
    out += "To: " + para + "\r\n";
    out += "Subject: " + semQuebras(paraLatin1(mensagem.assunto)) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=ISO-8859-1\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n";
    out += "\r\n";
    for (const auto& linha : mensagem.linhas)
        out += linhaQuotedPrintable(paraLatin1(linha)) + "\r\n";
    return out;
}

} // namespace notify
