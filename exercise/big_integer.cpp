/*
 * Unsigned arithmetic on a fixed array of 30 least-significant-first 32-bit limbs, where size_
 * ends at the highest nonzero limb. Each operation works limb by limb with a 64-bit accumulator
 * holding the carry or borrow. Comparison relies on trimmed sizes, so operations that can leave
 * zero top limbs trim.
 */
#include "big_integer.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace exercise {

BigInteger::BigInteger(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    // Both halves are stored, then trim drops zero ones: 5 gives size 1 and 0 gives size 0.
    size_ = 2;
    trim();
}

void BigInteger::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < size_; ++i) {
        // Stays below 2^64, since (2^32−1)² + (2^32−1) < 2^64, and the carry out is always below
        // 2^32.
        const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
        limbs_[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        push(static_cast<std::uint32_t>(carry));
    }
    trim();
}

void BigInteger::multiplyByPowerOfTen(int exponent) {
    for (; exponent >= 9; exponent -= 9) {
        multiplyAdd(1'000'000'000);
    }
    std::uint32_t factor = 1;
    for (; exponent > 0; --exponent) {
        // For exponent 11: one step of 10^9, then a factor of 100; with exponent 0 left, the
        // factor is 1.
        factor *= 10;
    }
    multiplyAdd(factor);
}

void BigInteger::shiftLeft(int count) {
    assert(count >= 0 && bitLength() + count <= static_cast<int>(bits));
    if (isZero()) {
        return;
    }
    const auto words = static_cast<std::size_t>(count / 32);
    const int rest = count % 32;
    // From the top down, so that each limb is read before it is overwritten; limbs at and
    // above size_ are zero.
    const std::size_t top = std::min(size_ + words + 1, capacity);
    for (std::size_t i = top; i-- > words;) {
        const std::size_t from = i - words;
        std::uint32_t limb = limbs_[from] << rest;
        // rest 0 is skipped because shifting a 32-bit value by 32 is undefined in C++.
        if (rest != 0 && from > 0) {
            limb |= limbs_[from - 1] >> (32 - rest);
        }
        limbs_[i] = limb;
    }
    std::fill(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(std::min(words, top)),
              0);
    size_ = top;
    trim();
}

void BigInteger::add(const BigInteger& other) {
    const std::size_t size = std::max(size_, other.size_);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Limbs of other from its size_ up are zero, so reading to the larger size adds nothing
        // there.
        const std::uint64_t sum = std::uint64_t{limbs_[i]} + other.limbs_[i] + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    size_ = size;
    if (carry != 0) {
        push(static_cast<std::uint32_t>(carry));
    }
}

void BigInteger::subtract(const BigInteger& other) {
    assert(other <= *this);
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        const std::uint64_t difference = std::uint64_t{limbs_[i]} - other.limbs_[i] - borrow;
        limbs_[i] = static_cast<std::uint32_t>(difference);
        // A borrow wraps the 64-bit difference and sets its top bit, which becomes the next borrow
        // of 1.
        borrow = difference >> 63;
    }
    trim();
}

int BigInteger::bitLength() const {
    if (size_ == 0) {
        return 0;
    }
    return static_cast<int>((size_ - 1) * 32) + std::bit_width(limbs_[size_ - 1]);
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.size_ != b.size_) {
        // Trimmed numbers with more limbs are larger, so sizes decide first.
        return a.size_ <=> b.size_;
    }
    for (std::size_t i = a.size_; i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] <=> b.limbs_[i];
        }
    }
    return std::strong_ordering::equal;
}

void BigInteger::push(std::uint32_t limb) {
    assert(size_ < capacity);
    // With asserts off, a carry beyond capacity is dropped, keeping the low bits.
    if (size_ < capacity) {
        limbs_[size_++] = limb;
    }
}

void BigInteger::trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) {
        --size_;
    }
}

} // namespace exercise
