// PtrArray: the owning pointer array used for every list of records.
#ifndef KALTO_FOUNDATION_KALTO_ARRAY_H
#define KALTO_FOUNDATION_KALTO_ARRAY_H

#include <cstdlib>
#include <cstring>
#include <new>

// Holds pointers to heap-allocated elements and owns them: clearing or
// destroying the array deletes them. Two slots live inline (every phrase,
// paragraph and field record carries an array); growth adds ten slots at a time.
template <typename T>
class PtrArray {
public:
    static const int kInlineSlots = 2;
    static const int kGrowth = 10;

    PtrArray() : items_(inline_), capacity_(kInlineSlots), count_(0) { inline_[0] = inline_[1] = nullptr; }
    ~PtrArray() { Clear(); }

    // Copying reserves the source's count and appends a copy of each element.
    PtrArray(const PtrArray& other) : PtrArray() { CopyFrom(other); }
    PtrArray& operator=(const PtrArray& other)
    {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }

    // The element at index; any other index gives the element in slot 0, and an
    // empty array gives null.
    T* At(int index) const
    {
        if (count_ == 0)
            return nullptr;
        if (index < 0 || index >= count_)
            index = 0;
        return items_[index];
    }
    T* operator[](int index) const { return At(index); }

    // Stores element at pos (0..count; clamped), moving later slots up. The
    // array takes ownership.
    void Insert(T* element, int pos)
    {
        if (pos < 0)
            pos = 0;
        if (pos > count_)
            pos = count_;
        if (count_ >= capacity_)
            Grow(capacity_ + kGrowth);
        std::memmove(items_ + pos + 1, items_ + pos, sizeof(T*) * static_cast<size_t>(count_ - pos));
        items_[pos] = element;
        ++count_;
    }
    void Add(T* element) { Insert(element, count_); }

    // Takes the element at index out of the array; the caller owns it.
    T* Remove(int index)
    {
        if (index < 0 || index >= count_)
            return nullptr;
        T* element = items_[index];
        std::memmove(items_ + index, items_ + index + 1, sizeof(T*) * static_cast<size_t>(count_ - index - 1));
        --count_;
        return element;
    }
    // Removes the element at index and deletes it.
    void Delete(int index) { delete Remove(index); }

    void Reserve(int n)
    {
        if (capacity_ < n)
            Grow(n);
    }

    // Deletes every element from the last slot to the first and returns to the
    // inline pair.
    bool Clear()
    {
        if (!items_)
            return true;
        for (int i = count_ - 1; i >= 0; --i) {
            T* element = items_[i];
            items_[i] = nullptr;
            delete element;
        }
        if (items_ != inline_)
            std::free(items_);
        items_ = inline_;
        inline_[0] = inline_[1] = nullptr;
        capacity_ = kInlineSlots;
        count_ = 0;
        return true;
    }

private:
    void Grow(int capacity)
    {
        if (capacity > (1 << 28))
            throw std::bad_alloc();
        size_t bytes = sizeof(T*) * static_cast<size_t>(capacity);
        if (items_ == inline_) {
            T** block = static_cast<T**>(std::malloc(bytes));
            if (!block)
                throw std::bad_alloc();
            block[0] = inline_[0];
            block[1] = inline_[1];
            items_ = block;
        } else {
            T** block = static_cast<T**>(std::realloc(items_, bytes));
            if (!block)
                throw std::bad_alloc();
            items_ = block;
        }
        capacity_ = capacity;
    }

    void CopyFrom(const PtrArray& other)
    {
        Reserve(other.count_);
        for (int i = 0; i < other.count_; ++i)
            Add(other.items_[i] ? new T(*other.items_[i]) : nullptr);
    }

    T** items_;
    int capacity_;
    int count_;
    T* inline_[kInlineSlots];
};

#endif
