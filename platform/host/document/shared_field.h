#pragma once
// A value kept apart from the record that holds it and shared with the record's copies until one of them
// changes it.

#include <memory>
#include <utility>

namespace qorhost {

// An undo step's copy of a record shares what the change left alone, a record of another kind holds only a
// null pointer (which reads as the default), and art given the same style shares one.
template <class T>
class SharedField {
public:
    const T& get() const { return p_ ? *p_ : defaults(); }
    const T* operator->() const { return &get(); }
    T& edit() {
        if (!p_) p_ = std::make_shared<T>();
        else if (p_.use_count() > 1) p_ = std::make_shared<T>(*p_);
        return *p_;
    }
    SharedField& operator=(T v) {
        if (p_ && p_.use_count() == 1) *p_ = std::move(v);
        else p_ = std::make_shared<T>(std::move(v));
        return *this;
    }
    // Takes the other's value as one shared value.
    void share(const SharedField& o) { p_ = o.p_; }
    bool operator==(const SharedField& o) const { return p_ == o.p_ || get() == o.get(); }

private:
    static const T& defaults() {
        static const T d{};
        return d;
    }
    std::shared_ptr<T> p_;
};

// Gives `field` the value, sharing it with the field last given an equal one through `last`: many records of one
// style keep it once.
template <class T>
void giveShared(SharedField<T>& field, SharedField<T>& last, const T& v) {
    if (!(last.get() == v)) {
        last = SharedField<T>();
        if (!(last.get() == v)) last.edit() = v;
    }
    field.share(last);
}

}  // namespace qorhost
