/*
 * Loads the REST library at run time with dlopen, looks up its exports by name, and drives them
 * against a local HTTP test server. Texts cross the boundary as handles that the library allocates
 * from UTF-16. They are read back by asking for the length and then copying, and the caller must
 * release them. Each request allocates its inputs, calls Request, reads the last-error text at
 * once, and then releases the inputs, the body and that reason. The tests check what reaches the
 * server, the statuses and bodies returned, failures giving status 0 with a reason, the ownership
 * of handles, and the SHA-256 hex digest.
 */
#include "rest/QuorvanREST.h"
#include "base/Utf16.h"
#include "support/ServidorHttp.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The library's exports, looked up by name as the console's loader does.
struct Biblioteca {
    // RTLD_NOW resolves every symbol at load time, and RTLD_LOCAL keeps the library's symbols out
    // of the global namespace. handle is declared first, so it is set before the lookups below use
    // it.
    void* handle = ::dlopen(QUORVANREST_PATH, RTLD_NOW | RTLD_LOCAL);
    QRRequestFn request = simbolo<QRRequestFn>("Request");
    QRGeraSHA256Fn sha256 = simbolo<QRGeraSHA256Fn>("GeraSHA256");
    QRAlocaTextoFn aloca = simbolo<QRAlocaTextoFn>("QRAlocaTexto");
    QRLiberaTextoFn libera = simbolo<QRLiberaTextoFn>("QRLiberaTexto");
    QRTamanhoTextoFn tamanho = simbolo<QRTamanhoTextoFn>("QRTamanhoTexto");
    QRCopiaTextoFn copia = simbolo<QRCopiaTextoFn>("QRCopiaTexto");
    QRUltimoErroFn ultimoErro = simbolo<QRUltimoErroFn>("QRUltimoErro");

    // With no handle, every lookup yields null, and SetUp reports that instead of calling through
    // it.
    template <typename Fn> Fn simbolo(const char* nome) {
        return handle ? reinterpret_cast<Fn>(::dlsym(handle, nome)) : nullptr;
    }
    // Passes UTF-16 code units and their count, so lengths are in UTF-16 units: "Filial São Paulo"
    // has 16.
    QRTexto texto(const std::string& utf8) {
        const std::u16string t = base::utf8ToUtf16(utf8);
        return aloca(reinterpret_cast<const uint16_t*>(t.data()), static_cast<uint32_t>(t.size()));
    }
    // Sizes a buffer by the text's length, then shrinks it to the count the copy reports. Handle 0
    // and released handles have length 0, so they read as "".
    std::string le(QRTexto t) {
        std::u16string s(tamanho(t), u'\0');
        s.resize(copia(t, reinterpret_cast<uint16_t*>(s.data()), static_cast<uint32_t>(s.size())));
        return base::utf16ToUtf8(s);
    }
};

// corpo keeps the handle number after its release, so failure tests can check that it was 0.
struct Resposta {
    int32_t status;
    uint8_t tipoCorpo;
    QRTexto corpo;
    std::string texto;
    std::string motivo; // QRUltimoErro right after the call
};

class QuorvanRESTTest : public ::testing::Test {
protected:
    // If the library or any export is missing, each test stops here; dlerror gives the loader's
    // reason.
    void SetUp() override {
        ASSERT_NE(lib.handle, nullptr) << ::dlerror();
        ASSERT_TRUE(lib.request && lib.sha256 && lib.aloca && lib.libera && lib.tamanho && lib.copia &&
                    lib.ultimoErro);
    }

    // Sends a request whose texts are allocated through the library, then releases them.
    Resposta envia(uint8_t metodo, const std::string& url, const std::string& rota,
                   const std::string& consulta, const std::string& token, const std::string& corpo,
                   uint8_t tipoCorpo = QR_CORPO_JSON) {
        std::vector<QRTexto> textos;
        // Every input handle is kept in textos, so all of them are released after the call, empty
        // ones included.
        auto t = [&](const std::string& s) { return textos.emplace_back(lib.texto(s)); };
        TRESTRequestDTO req{};
        req.Metodo = metodo;
        req.TipoCorpo = tipoCorpo;
        req.URLBase = t(url);
        req.Rota = t(rota);
        req.Consulta = t(consulta);
        req.Token = t(token);
        req.Agente = t("curl");
        req.Corpo = t(corpo);
        TRESTResponseDTO resp{};
        // Status starts at -1, so a call that never wrote the response cannot pass for the status
        // 0 of a failure.
        resp.Status = -1;
        lib.request(&resp, req);
        // The reason is read right after Request, before any other library call. A later test
        // shows that a call which got an answer leaves it empty.
        const QRTexto motivo = lib.ultimoErro();
        for (QRTexto x : textos)
            lib.libera(x);
        // The body and the reason are read before they are released, because released handles read
        // as empty.
        Resposta r{resp.Status, resp.TipoCorpo, resp.Corpo, lib.le(resp.Corpo), lib.le(motivo)};
        lib.libera(resp.Corpo);
        lib.libera(motivo);
        return r;
    }

    Biblioteca lib;
    testsupport::ServidorHttp servidor;
};

// The query follows "?" in the target, the token is sent as a Bearer authorization header, the
// agent as user-agent, and GET sends no body.
TEST_F(QuorvanRESTTest, GetSendsQueryTokenAndAgentAndReadsTheJsonAnswer) {
    const Resposta r =
        envia(QR_METODO_GET, servidor.url(), "/nfe/consulta", "chave=123&uf=SP", "segredo", "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.tipoCorpo, QR_CORPO_JSON);
    EXPECT_EQ(r.texto, R"({"ok": true})");

    const auto recebidas = servidor.requisicoes();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].metodo, "GET");
    EXPECT_EQ(recebidas[0].alvo, "/nfe/consulta?chave=123&uf=SP");
    EXPECT_EQ(recebidas[0].cabecalho("authorization"), "Bearer segredo");
    EXPECT_EQ(recebidas[0].cabecalho("user-agent"), "curl");
    EXPECT_EQ(recebidas[0].corpo, "");
}

TEST_F(QuorvanRESTTest, PostSendsTheBodyAsUtf8JsonAndNoQuery) {
    const std::string corpo = "{\"rotina\": \"Filiais de Goiânia – São Paulo\"}";
    // POST drops the query. The base's trailing "/" does not double the route's leading one, so
    // "/" plus "/rotina" gives "/rotina". An empty token sends no authorization header.
    const Resposta r = envia(QR_METODO_POST, servidor.url() + "/", "/rotina", "ignorada=1", "", corpo);
    EXPECT_EQ(r.status, 200);

    const auto recebidas = servidor.requisicoes();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].metodo, "POST");
    EXPECT_EQ(recebidas[0].alvo, "/rotina");
    EXPECT_EQ(recebidas[0].corpo, corpo);
    EXPECT_EQ(recebidas[0].cabecalho("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(recebidas[0].cabecalho("authorization"), "") << "no token, no credential header";
}

TEST_F(QuorvanRESTTest, StatusCodesComeBackAsTheServerSentThem) {
    // Non-2xx statuses, 399 and 500 included, come back unchanged rather than as failures. The
    // body text stays readable while its kind is QR_CORPO_NENHUM.
    for (const int status : {201, 399, 400, 404, 500}) {
        const Resposta r =
            envia(QR_METODO_GET, servidor.url(), "/status/" + std::to_string(status), "", "", "");
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.texto, "status " + std::to_string(status));
        EXPECT_EQ(r.tipoCorpo, QR_CORPO_NENHUM);
    }
}

TEST_F(QuorvanRESTTest, AFailedOrRefusedExchangeGivesStatusZeroAndNoBody) {
    // Taking the URL and then stopping the server gives an address whose port refuses connections.
    testsupport::ServidorHttp parado;
    const std::string enderecoParado = parado.url();
    parado.para();
    struct Caso {
        const char* nome;
        uint8_t metodo;
        std::string url;
        std::string token;
        std::string motivo; // the start of what QRUltimoErro says
    };
    const Caso casos[] = {
        {"server down", QR_METODO_POST, enderecoParado, "t", "conexão recusada ou sem rota até " + enderecoParado},
        {"method not set", QR_METODO_NENHUM, servidor.url(), "t", "método da requisição inválido"},
        {"unknown method", 7, servidor.url(), "t", "método da requisição inválido"},
        {"no address", QR_METODO_POST, "", "t", "nome do servidor não encontrado"}, // "/rotina" alone
        {"not a web address", QR_METODO_GET, "file:///etc", "t", "endereço inválido: file:///etc"},
        {"malformed address", QR_METODO_POST, "http://exa mple", "t", "endereço inválido"},
        {"unknown host", QR_METODO_POST, "http://nao-existe.invalid", "t", "nome do servidor não encontrado"},
        {"token with a line break", QR_METODO_POST, servidor.url(), "t\r\nX-Injetado: 1",
         "o token ou o agente tem quebra de linha"},
    };
    // Every case must return status 0, body handle 0 and a reason that begins with the expected
    // text. The token holding CR LF is refused before anything is sent.
    for (const Caso& caso : casos) {
        const Resposta r = envia(caso.metodo, caso.url, "/rotina", "", caso.token, "{}");
        EXPECT_EQ(r.status, 0) << caso.nome;
        EXPECT_EQ(r.corpo, 0u) << caso.nome;
        EXPECT_EQ(r.motivo.substr(0, caso.motivo.size()), caso.motivo) << caso.nome << ": " << r.motivo;
    }
    EXPECT_TRUE(servidor.requisicoes().empty()) << "nothing refused may reach the server";
    // An answer, whatever its status, leaves no reason behind.
    EXPECT_EQ(envia(QR_METODO_GET, servidor.url(), "/status/500", "", "", "").motivo, "");
}

TEST_F(QuorvanRESTTest, AnAddressWithoutSchemeIsTakenAsHttp) {
    // A bare host:port with no scheme is sent as plain HTTP and reaches the server.
    const std::string semEsquema = "127.0.0.1:" + std::to_string(servidor.porta());
    EXPECT_EQ(envia(QR_METODO_POST, semEsquema, "/rotina", "", "t", "{}").status, 200);
    EXPECT_EQ(servidor.requisicoes().size(), 1u);
}

TEST_F(QuorvanRESTTest, ABodyThatIsNotUtf8OrIsHugeStillComesBackReadable) {
    const Resposta latin1 = envia(QR_METODO_GET, servidor.url(), "/nao-utf8", "", "", "");
    EXPECT_EQ(latin1.status, 200);
    // Bytes that are not valid UTF-8 become U+FFFD instead of failing the call.
    EXPECT_EQ(latin1.texto, "caf\uFFFD");

    const Resposta grande = envia(QR_METODO_GET, servidor.url(), "/grande/5000000", "", "", "");
    EXPECT_EQ(grande.status, 200);
    // Asking the route for 5000000 brings back exactly 1024 * 1024 'a' characters.
    EXPECT_EQ(grande.texto, std::string(1024 * 1024, 'a')) << "the body is capped at 1 MiB";
}

TEST_F(QuorvanRESTTest, TextsAreOwnedByTheLibraryUntilReleased) {
    const QRTexto t = lib.texto("Filial São Paulo");
    EXPECT_NE(t, 0u);
    EXPECT_EQ(lib.tamanho(t), 16u);
    EXPECT_EQ(lib.le(t), "Filial São Paulo");
    uint16_t doisPrimeiros[2];
    // Copy writes at most the given capacity and returns the count it wrote, here 2 of 16.
    EXPECT_EQ(lib.copia(t, doisPrimeiros, 2), 2u);
    EXPECT_EQ(doisPrimeiros[0], u'F');
    lib.libera(t);
    EXPECT_EQ(lib.tamanho(t), 0u) << "a released text reads as empty";
    lib.libera(t); // twice: harmless
    // An empty input allocates no handle and yields 0, which le then reads as "".
    EXPECT_EQ(lib.texto(""), 0u) << "the empty text is 0";
    EXPECT_EQ(lib.le(0), "");
}

// The digest is lowercase hex taken over the text's UTF-8 bytes. The "ã" case checks that the
// UTF-16 handle is hashed as UTF-8.
TEST_F(QuorvanRESTTest, GeraSHA256GivesTheHexDigestOfTheUtf8Text) {
    const struct {
        std::string texto, resumo;
    } casos[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"ã", "59c63e6cac333a7b990ad1c2a342978cdb72e3e5e702e6620501a29e593e0d84"},
    };
    for (const auto& caso : casos) {
        const QRTexto entrada = lib.texto(caso.texto);
        // The digest comes back as a new library text, which is released together with its input.
        const QRTexto resumo = lib.sha256(entrada);
        EXPECT_EQ(lib.le(resumo), caso.resumo) << caso.texto;
        lib.libera(resumo);
        lib.libera(entrada);
    }
}

} // namespace
