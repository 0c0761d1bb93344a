#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace cli {

// "[#####     ]": the filled part of a terminal progress bar for `atual` of `total`.
inline std::string barraProgresso(std::int64_t atual, std::int64_t total) {
    constexpr std::int64_t largura = 30;
    const std::int64_t cheio =
        total > 0 ? std::clamp<std::int64_t>(atual, 0, total) * largura / total : largura;
    return "[" + std::string(static_cast<std::size_t>(cheio), '#') +
           std::string(static_cast<std::size_t>(largura - cheio), ' ') + "]";
}

} // namespace cli
