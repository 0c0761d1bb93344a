#pragma once

// The C interface of libQuorvanREST.so, the HTTP transport of the usage reports. The console
// loads the library at run time and calls it through these records, whose layout is fixed
// (packed, 26 and 9 bytes): keep every field where it is.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A text crossing the library's boundary: a reference to a length-prefixed UTF-16 string made
// by QRAlocaTexto. 0 is the empty text. It is 32 bits wide so that the records keep their
// layout on a 64-bit system, where a pointer would not fit.
typedef uint32_t QRTexto;

enum { QR_METODO_NENHUM = 0, QR_METODO_GET = 1, QR_METODO_POST = 2 };
enum { QR_CORPO_NENHUM = 0, QR_CORPO_JSON = 2 };

#pragma pack(push, 1)
typedef struct TRESTRequestDTO {
    uint8_t Metodo;    // QR_METODO_*: 0 is refused before anything is sent
    uint8_t TipoCorpo; // QR_CORPO_*
    QRTexto URLBase;
    QRTexto Rota;
    QRTexto Consulta; // name=value joined by "&", no leading "?"; only sent with GET
    QRTexto Token;    // sent as "Authorization: Bearer <token>"
    QRTexto Agente;   // the User-Agent
    QRTexto Corpo;
} TRESTRequestDTO;

typedef struct TRESTResponseDTO {
    int32_t Status;    // the HTTP status; 0 when the exchange failed
    uint8_t TipoCorpo; // QR_CORPO_JSON when the server says the body is JSON
    QRTexto Corpo;     // made by the library; the caller releases it with QRLiberaTexto
} TRESTResponseDTO;
#pragma pack(pop)

// Performs the request and fills the response. Never fails: a transport failure gives status 0
// and an empty body. Safe to call from many threads at once.
void Request(TRESTResponseDTO* resposta, TRESTRequestDTO requisicao);

// Why this thread's last Request gave status 0, in Portuguese (connection refused, name not
// found, timeout, TLS...); the empty text after one that got an answer. A new text. Added after
// the first version: callers look it up as optional.
QRTexto QRUltimoErro(void);

// The SHA-256 of a text's UTF-8 bytes, as 64 lower-case hexadecimal digits (a new text).
QRTexto GeraSHA256(QRTexto texto);

// The library's texts: made from `tamanho` UTF-16 code units, released, measured and copied
// out. An unknown or released reference reads as the empty text.
QRTexto QRAlocaTexto(const uint16_t* unidades, uint32_t tamanho);
void QRLiberaTexto(QRTexto texto);
uint32_t QRTamanhoTexto(QRTexto texto);
// Copies at most `capacidade` code units; returns how many were copied.
uint32_t QRCopiaTexto(QRTexto texto, uint16_t* destino, uint32_t capacidade);

typedef void (*QRRequestFn)(TRESTResponseDTO*, TRESTRequestDTO);
typedef QRTexto (*QRGeraSHA256Fn)(QRTexto);
typedef QRTexto (*QRUltimoErroFn)(void);
typedef QRTexto (*QRAlocaTextoFn)(const uint16_t*, uint32_t);
typedef void (*QRLiberaTextoFn)(QRTexto);
typedef uint32_t (*QRTamanhoTextoFn)(QRTexto);
typedef uint32_t (*QRCopiaTextoFn)(QRTexto, uint16_t*, uint32_t);

#ifdef __cplusplus
} // extern "C"

#include <cstddef>

static_assert(sizeof(TRESTRequestDTO) == 26);
static_assert(offsetof(TRESTRequestDTO, Metodo) == 0);
static_assert(offsetof(TRESTRequestDTO, TipoCorpo) == 1);
static_assert(offsetof(TRESTRequestDTO, URLBase) == 2);
static_assert(offsetof(TRESTRequestDTO, Rota) == 6);
static_assert(offsetof(TRESTRequestDTO, Consulta) == 10);
static_assert(offsetof(TRESTRequestDTO, Token) == 14);
static_assert(offsetof(TRESTRequestDTO, Agente) == 18);
static_assert(offsetof(TRESTRequestDTO, Corpo) == 22);
static_assert(sizeof(TRESTResponseDTO) == 9);
static_assert(offsetof(TRESTResponseDTO, Status) == 0);
static_assert(offsetof(TRESTResponseDTO, TipoCorpo) == 4);
static_assert(offsetof(TRESTResponseDTO, Corpo) == 5);
#endif
