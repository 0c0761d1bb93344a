#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace logs {

// One background thread that appends finished lines to their files, in the order they were
// handed in. Callers only pay for a queue push; disk errors stay here (the line is lost).
class FilaGravacao {
public:
    FilaGravacao();
    ~FilaGravacao();
    FilaGravacao(const FilaGravacao&) = delete;
    FilaGravacao& operator=(const FilaGravacao&) = delete;

    // Appends `linha` (already terminated) to `arquivo`. The folder is not created.
    void enfileira(std::filesystem::path arquivo, std::string linha) noexcept;

    // Returns when every line handed in before the call has been written (or lost).
    void flush() noexcept;

    // Writes what is queued and stops the thread; later lines are written by the caller itself,
    // so whatever is logged at program end still arrives, in order.
    void encerra() noexcept;

private:
    struct Item {
        std::filesystem::path arquivo;
        std::string linha;
    };

    void executa() noexcept;
    static void grava(std::span<const Item> itens) noexcept;

    std::mutex mutex_;
    std::condition_variable temTrabalho_;
    std::condition_variable gravou_;
    std::vector<Item> fila_;
    std::uint64_t enfileirados_ = 0;
    std::uint64_t gravados_ = 0;
    bool encerrando_ = false;
    bool encerrada_ = false;
    std::once_flag encerramento_;
    std::thread thread_;
};

} // namespace logs
