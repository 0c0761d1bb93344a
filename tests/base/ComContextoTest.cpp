/*
 * Tests comContexto and causa. comContexto runs a callable and passes its result through; on an
 * exception it throws the given error type with a prefix before the message. causa digs the
 * original exception back out of such a wrapper.
 */
#include "base/ComContexto.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct ErroRotina : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Carries a code beside the message, so the test can see that the original object, and not only
// its text, is reachable.
struct ErroBanco : std::runtime_error {
    ErroBanco(const std::string& texto, int codigo) : std::runtime_error(texto), codigo(codigo) {}
    int codigo;
};

TEST(ComContexto, PassesTheResultThroughAndWrapsAFailureKeepingItsCause) {
    EXPECT_EQ(base::comContexto<ErroRotina>("X: ", [] { return 7; }), 7);

    try {
        base::comContexto<ErroRotina>("Erro ao criar A. Motivo : ", [] { throw ErroBanco("lock conflict", 335544345); });
        FAIL() << "no error";
    } catch (const ErroRotina& e) {
        EXPECT_STREQ(e.what(), "Erro ao criar A. Motivo : lock conflict");
        auto banco = base::causa<ErroBanco>(e);
        ASSERT_TRUE(banco);
        EXPECT_EQ(banco->codigo, 335544345);
    }
}

// Nested wrappers join their prefixes from the outside in, and causa still reaches the innermost
// cause. On an exception that wraps nothing it gives an empty result.
TEST(ComContexto, FindsTheCauseThroughSeveralLayersAndNothingWhenThereIsNone) {
    try {
        base::comContexto<ErroRotina>("fora: ", [] {
            base::comContexto<ErroRotina>("dentro: ", [] { throw ErroBanco("deadlock", 335544336); });
        });
    } catch (const ErroRotina& e) {
        EXPECT_STREQ(e.what(), "fora: dentro: deadlock");
        EXPECT_EQ(base::causa<ErroBanco>(e)->codigo, 335544336);
    }
    EXPECT_FALSE(base::causa<ErroBanco>(std::runtime_error("só")));
}

} // namespace
