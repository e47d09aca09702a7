#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace exercise {

// A non-negative integer of fixed size, with the few operations that exact decimal reading and
// writing need. No allocation and no tables: a number of up to 256 digits scaled by 2^64 fits.
// An operation whose result would not fit is a caller's error (asserted); it keeps the low bits.
class BigInteger {
public:
    static constexpr std::size_t bits = 960;

    BigInteger() = default;
    explicit BigInteger(std::uint64_t value);

    // *this = *this × factor + addend.
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0);
    void multiplyByPowerOfTen(int exponent);
    void shiftLeft(int count);
    void add(const BigInteger& other);
    // Requires other ≤ *this.
    void subtract(const BigInteger& other);

    bool isZero() const { return size_ == 0; }
    int bitLength() const;

    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger& a, const BigInteger& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }

private:
    static constexpr std::size_t capacity = bits / 32;

    void push(std::uint32_t limb);
    void trim();

    // Least significant first; limbs from size_ on are zero.
    std::array<std::uint32_t, capacity> limbs_{};
    std::size_t size_ = 0;
};

} // namespace exercise
