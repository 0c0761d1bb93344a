#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace login {

// A user who registered three fingerprints (CADUSUA.DIGITAL1 to 3), with the stored password.
struct UsuarioDigital {
    std::string Usuario;
    std::string Senha;
    std::string Digital1, Digital2, Digital3;
};

// A fingerprint reader: started with the users it may recognise, it calls back with the user
// whose finger it read, or with nothing when the finger matches none of them. The callback
// comes on the interface thread.
class LeitorDigital {
public:
    using Reconhecimento = std::function<void(const std::optional<std::string>& usuario)>;

    virtual ~LeitorDigital() = default;

    // Throws a std::exception with the driver's reason when the reader cannot start.
    virtual void inicia(const std::vector<UsuarioDigital>& usuarios, Reconhecimento callback) = 0;
    // Stops reading and forgets the callback.
    virtual void para() = 0;
    // Restarts the device; false when it could not.
    virtual bool reinicia() = 0;
};

// Makes the reader of a model: "0" the ZK reader, "1" the Nitgen one. Throws when no driver for
// it is installed.
using FabricaLeitor = std::function<std::unique_ptr<LeitorDigital>(std::string_view modelo)>;

// What the console runs with: there are no reader drivers on this platform, so it always throws.
std::unique_ptr<LeitorDigital> criaLeitorDigital(std::string_view modelo);

} // namespace login
