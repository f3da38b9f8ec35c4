// Dynamic arrays with shared storage.
//
// A copy of a chart shares its dynamic arrays with the chart it was copied
// from: switching a body off in a copy is seen by the original. TDynArray
// keeps that behaviour: copying the handle shares the elements, SetLength
// gives the handle storage of its own (keeping the elements that fit).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>

template <typename T>
class TDynArray {
public:
    TDynArray() = default;
    explicit TDynArray(std::size_t n) { SetLength(n); }

    void SetLength(std::size_t n) {
        std::shared_ptr<T[]> fresh;
        if (n > 0) {
            fresh = std::shared_ptr<T[]>(new T[n]());
            std::copy_n(data_.get(), std::min(n, size_), fresh.get());
        }
        data_ = std::move(fresh);
        size_ = n;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Unchecked access, as the arrays are indexed by ids the callers own.
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    // Checked read: an index outside the array reads as a default value.
    T Get(std::size_t i) const { return i < size_ ? data_[i] : T(); }

    T* begin() { return data_.get(); }
    T* end() { return data_.get() + size_; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + size_; }

    bool SharesWith(const TDynArray& o) const { return data_ && data_ == o.data_; }

private:
    std::shared_ptr<T[]> data_;
    std::size_t size_ = 0;
};

using TBooleanDynArray = TDynArray<bool>;
using TDoubleDynArray = TDynArray<double>;
using TByteDynArray = TDynArray<unsigned char>;
