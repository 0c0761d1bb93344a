#include "db/FirebirdApi.h"

#include "base/Utf8.h"
#include "base/Win1252.h"
#include "db/Error.h"

#include <ibase.h>
#include <vector>

namespace db::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

void raise(const Firebird::FbException& e) {
    char buffer[4096] = {};
    util()->formatStatus(buffer, sizeof buffer, e.getStatus());
    // The server's texts come in the connection's Windows-1252, but a file's name in them keeps
    // the UTF-8 the request gave it: such a text is taken as it is.
    const std::string_view bruto(buffer, std::char_traits<char>::length(buffer));
    std::string text = base::escritoEmUtf8(bruto) ? std::string(bruto) : fromWire(bruto.data(), bruto.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();

    std::vector<std::intptr_t> codes;
    const ISC_STATUS* v = e.getStatus()->getErrors();
    int sqlcode = v ? isc_sqlcode(v) : 0;
    // The status vector is a run of (kind, value…) clusters; keep the error codes.
    for (const ISC_STATUS* p = v; p && *p != isc_arg_end;) {
        ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(*p);
        if (kind == isc_arg_cstring)
            p += 2;
        else
            p += 1;
    }
    throw Error(text, std::move(codes), sqlcode);
}

std::string toWire(const std::string& utf8) {
    try {
        return base::utf8ToWin1252(utf8);
    } catch (const std::exception& e) {
        throw Error(e.what());
    }
}

std::string fromWire(const char* data, std::size_t length) {
    return base::win1252ToUtf8(std::string_view(data, length));
}

} // namespace db::fb
