#pragma once

namespace game {

// The maker's publishing accounts; each has its own privacy-policy document (a setting).
enum class AccountName {
    None = 0,
    Account1 = 1,
    Account2 = 2,
    Account3 = 3,
    Account4 = 4,
    Account5 = 5,
    Account6 = 6,
};

}  // namespace game
