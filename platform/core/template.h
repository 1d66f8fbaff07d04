#pragma once
// A template object: what copies are spawned from (a prefab, or an object of
// the scene data). It is data, never a live object, so spawning a copy is
// building it afresh.
#include <memory>
#include <string>

namespace jb {

struct ObjectDesc;

class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const ObjectDesc> d) : desc_(std::move(d)) {}
    const std::shared_ptr<const ObjectDesc>& desc() const { return desc_; }
    explicit operator bool() const { return desc_ != nullptr; }
    bool operator==(const Template& o) const { return desc_ == o.desc_; }
    std::string name() const;  // the template's object name

private:
    std::shared_ptr<const ObjectDesc> desc_;
};

}  // namespace jb
