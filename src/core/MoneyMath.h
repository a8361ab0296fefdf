#pragma once
// Money arithmetic that stops at the limits of int instead of wrapping round: amounts come from
// saved data and tuning values, and a sum or a product beyond the limit must not turn into a debt.
#include <cstdint>
#include <limits>

struct MoneyMath {
    static constexpr int Clamped(std::int64_t value) {
        constexpr std::int64_t MAX = std::numeric_limits<int>::max();
        constexpr std::int64_t MIN = std::numeric_limits<int>::min();
        return static_cast<int>(value > MAX ? MAX : value < MIN ? MIN : value);
    }
    static constexpr int Add(int a, int b) { return Clamped(static_cast<std::int64_t>(a) + b); }
    static constexpr int Subtract(int a, int b) { return Clamped(static_cast<std::int64_t>(a) - b); }
    static constexpr int Multiply(int a, int b) { return Clamped(static_cast<std::int64_t>(a) * b); }
};
