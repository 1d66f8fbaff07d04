/*
 * Reads a .NET binary-formatter stream holding one save record and refuses whatever does not match
 * its Layout. Decode builds a Parser, Run checks the header and then handles one record after
 * another until MessageEnd, and Root reads the class description and its values in stream order.
 * Every read goes through pos_, which moves only forward until Finish. The first failure stores
 * its message and travels up as false, so no partly filled record is returned. References between
 * objects are settled in Finish, once all ids are known.
 */
#include "progression/save_format/nrbf_reader.h"

#include <array>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "progression/save_format/nrbf_layout.h"

namespace jb::nrbf {
namespace {

using namespace detail;

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The index is the type code itself, so the placeholders at 0 and 4 must stay to keep the later
// names in place.
const char* PrimitiveName(uint8_t type) {
    static constexpr const char* kNames[] = {"none",    "Boolean", "Byte",     "Char",     "unused",
                                             "Decimal", "Double",  "Int16",    "Int32",    "Int64",
                                             "SByte",   "Single",  "TimeSpan", "DateTime", "UInt16",
                                             "UInt32",  "UInt64",  "Null",     "String"};
    return type < std::size(kNames) ? kNames[type] : "unknown";
}

const char* BinaryTypeName(uint8_t type) {
    static constexpr const char* kNames[] = {"Primitive",   "String",        "Object",
                                             "SystemClass", "Class",         "ObjectArray",
                                             "StringArray", "PrimitiveArray"};
    return type < std::size(kNames) ? kNames[type] : "unknown";
}

// Null for a number that names no record, which lets the callers tell an unexpected record from an
// unknown one in their messages.
const char* RecordName(uint8_t type) {
    switch (type) {
        case kSerializationHeader:
            return "SerializationHeader";
        case kClassWithId:
            return "ClassWithId";
        case kSystemClassWithMembers:
            return "SystemClassWithMembers";
        case kClassWithMembers:
            return "ClassWithMembers";
        case kSystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case kClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case kBinaryObjectString:
            return "BinaryObjectString";
        case kBinaryArray:
            return "BinaryArray";
        case kMemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case kMemberReference:
            return "MemberReference";
        case kObjectNull:
            return "ObjectNull";
        case kMessageEnd:
            return "MessageEnd";
        case kBinaryLibrary:
            return "BinaryLibrary";
        case kObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case kObjectNullMultiple:
            return "ObjectNullMultiple";
        case kArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case kArraySingleObject:
            return "ArraySingleObject";
        case kArraySingleString:
            return "ArraySingleString";
        case kMethodCall:
            return "MethodCall";
        case kMethodReturn:
            return "MethodReturn";
        default:
            return nullptr;
    }
}

// Fixed size of a primitive member value; 0 for the two of variable size (Char, Decimal) and
// -1 for codes that cannot type a member (4 is unused, Null and String are not member types).
int PrimitiveSize(uint8_t type) {
    switch (type) {
        case kBoolean:
        case kByte:
        case kSByte:
            return 1;
        case kInt16:
        case kUInt16:
            return 2;
        case kInt32:
        case kUInt32:
        case kSingle:
            return 4;
        case kInt64:
        case kUInt64:
        case kDouble:
        case kTimeSpan:
        case kDateTime:
            return 8;
        case kChar:
        case kDecimal:
            return 0;
        default:
            return -1;
    }
}

// Length of the UTF-8 sequence a lead byte opens, 0 if it opens none.
size_t Utf8Length(uint8_t lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only open overlong forms of ASCII; leads above F4
    // would pass the end of Unicode.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<uint8_t>(s[i]);
        const size_t n = Utf8Length(lead);
        // The length is checked before the continuation bytes are touched, so a sequence cut off
        // at the end is refused and not read past.
        if (n == 0 || s.size() - i < n) return false;
        // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        uint32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto c = static_cast<uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs n bytes, indexed by n. E0 80 80 decodes to 0, below
        // 0x800, and is refused as overlong; surrogate halves are refused by the same test below.
        constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += n;
    }
    return true;
}

// One pass over the stream. Only the root record's values are kept; every other object is just
// its id, so memory stays proportional to the input.
class Parser {
public:
    // Keeps a reference to the layout and views into the input, for names as well as data, so both
    // must outlive the parser.
    Parser(std::span<const uint8_t> in, const Layout& layout) : in_(in), layout_(layout) {}

    // Records may follow the header in any order that satisfies their own checks: a library must
    // precede the class that uses it, while strings may come before or after the class. A parser
    // serves one run, since nothing here resets its state.
    bool Run(bool stop_at_end) {
        if (!Header()) return false;
        for (;;) {
            uint8_t type = 0;
            if (!U8(type)) return false;
            switch (type) {
                case kBinaryLibrary:
                    if (!Library()) return false;
                    break;
                case kClassWithMembersAndTypes:
                    if (!Root()) return false;
                    break;
                case kBinaryObjectString:
                    if (!ObjectString()) return false;
                    break;
                case kMessageEnd:
                    return Finish(stop_at_end);
                // Without member types the size of each value is unknown, so the rest of the
                // stream could not be followed.
                case kClassWithMembers:
                case kSystemClassWithMembers:
                    return Fail(std::string(RecordName(type)) + " record carries no member types");
                case kMethodCall:
                case kMethodReturn:
                    return Fail(std::string("remoting record ") + RecordName(type));
                default:
                    if (const char* name = RecordName(type)) {
                        return Fail(std::string("unexpected ") + name + " record");
                    }
                    return Fail("unknown record type " + std::to_string(type));
            }
        }
    }

    const Values& values() const { return values_; }
    const std::string& error() const { return error_; }

private:
    // One declared member of the root class, filled in steps: name, then type, then primitive, and
    // slot last. The primitive code means something only when type is kPrimitive.
    struct Member {
        std::string_view name;
        uint8_t type = 0;
        uint8_t primitive = 0;
        int slot = -1;  // 0 the date-time, 1.. the int32s, -1 skipped
    };

    // Returns false so that a caller can report and leave in one statement. The position is where
    // reading stopped, usually just after the faulty item, not at its start.
    bool Fail(const std::string& message) {
        error_ = "byte " + std::to_string(pos_) + ": " + message;
        return false;
    }

    size_t Remaining() const { return in_.size() - pos_; }

    // Compares with what is left instead of adding n to pos_, so a large n cannot overflow the
    // sum. On failure pos_ and out stay as they were.
    bool Take(size_t n, const uint8_t*& out) {
        if (Remaining() < n) return Fail("stream ends early");
        out = in_.data() + pos_;
        pos_ += n;
        return true;
    }

    bool LittleEndian(size_t n, uint64_t& value) {
        const uint8_t* p = nullptr;
        if (!Take(n, p)) return false;
        value = 0;
        // Goes from the last byte to the first, so the result does not depend on the machine's
        // byte order: 2A 01 00 00 gives 0x12A, which is 298. n must be at most 8.
        for (size_t i = n; i-- > 0;) value = (value << 8) | p[i];
        return true;
    }

    bool U8(uint8_t& v) {
        const uint8_t* p = nullptr;
        if (!Take(1, p)) return false;
        v = *p;
        return true;
    }

    bool I32(int32_t& v) {
        uint64_t bits = 0;
        if (!LittleEndian(4, bits)) return false;
        v = static_cast<int32_t>(static_cast<uint32_t>(bits));
        return true;
    }

    // LengthPrefixedString: at most five 7-bit groups, and the length must fit an int32.
    bool Lps(std::string_view& out, const char* what) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            // Four groups cover 28 bits, so the fifth may add only three more to stay within an
            // int32. Anything above 7, a continuation bit included, is refused.
            if (i == 4) {
                if (b > 0x07) return Fail(std::string(what) + " has a bad length prefix");
                length |= static_cast<uint32_t>(b) << 28;
                break;
            }
            // Groups come lowest first: AC 02 gives 44 + (2 << 7) = 300.
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the view is made, so a false length cannot reach beyond the input or
        // cause an allocation.
        if (length > Remaining()) {
            return Fail(std::string(what) + " of " + std::to_string(length) +
                        " bytes runs past the end");
        }
        // A view into the input, not a copy; member and library names stay valid only as long as
        // the input bytes do.
        out = {reinterpret_cast<const char*>(in_.data() + pos_), length};
        pos_ += length;
        return true;
    }

    // Names decide what a member or class is, so they must be real text.
    bool Name(std::string_view& out, const char* what) {
        if (!Lps(out, what)) return false;
        if (!IsValidUtf8(out)) return Fail(std::string(what) + " is not UTF-8");
        return true;
    }

    bool Header() {
        uint8_t type = 0;
        if (in_.empty()) return Fail("empty stream");
        // The short circuit matters: type is compared only if the byte was read, and either
        // failure gets the same message, which replaces the one from Take.
        if (!U8(type) || type != kSerializationHeader) {
            return Fail("no serialization header at the start");
        }
        int32_t header_id = 0, major = 0, minor = 0;
        // The root id is kept for RootHeader to compare with the class record. The header id is
        // read only to move past it.
        if (!I32(root_id_) || !I32(header_id) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) {
            return Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        if (root_id_ == 0) return Fail("header names no root object");
        return true;
    }

    bool Library() {
        int32_t id = 0;
        std::string_view name;
        if (!I32(id) || !Name(name, "library name")) return false;
        if (id <= 0) return Fail("library id " + std::to_string(id));
        // emplace leaves the first entry alone and reports the duplicate, so a later record cannot
        // redefine a library.
        if (!libraries_.emplace(id, name).second) {
            return Fail("library id " + std::to_string(id) + " defined twice");
        }
        return true;
    }

    // Strings and the class object share one id space, so a string that takes the root's id is
    // refused as a duplicate. Negative ids are accepted; only 0 is ruled out.
    bool NewObject(int32_t id, bool is_string) {
        if (id == 0) return Fail("object id 0");
        if (!objects_.emplace(id, is_string).second) {
            return Fail("object id " + std::to_string(id) + " defined twice");
        }
        return true;
    }

    bool ObjectString() {
        int32_t id = 0;
        std::string_view value;
        // String values are never kept, so their text is not checked.
        return I32(id) && Lps(value, "string") && NewObject(id, true);
    }

    // Maps a name to its place in Values: 0 for the date, i + 1 for int_names[i]. With SaveState,
    // its third int name gives slot 3 and ends up in ints[2].
    int Slot(std::string_view name) const {
        if (name == layout_.date_name) return 0;
        for (size_t i = 0; i < layout_.int_names.size(); ++i) {
            if (name == layout_.int_names[i]) return static_cast<int>(i + 1);
        }
        return -1;
    }

    // The save's class record: its header, member list and library, then the values.
    bool Root() {
        // Members are only primitives and strings, so the stream holds no second class object.
        if (root_seen_)
            return Fail("a second class record after the " + std::string(layout_.class_name));
        int32_t count = 0;
        std::vector<Member> members;
        // The order is the stream's order, kept by the short circuit. MatchSlots reads no bytes,
        // but must come after the types it checks and before the values that need its slots.
        if (!RootHeader(count) || !MemberNames(count, members) || !MemberTypes(members) ||
            !RootLibrary() || !MatchSlots(members) || !MemberValues(members))
            return false;
        root_seen_ = true;
        return true;
    }

    // Object id, class name and member count, checked against the header and the stream.
    bool RootHeader(int32_t& count) {
        const std::string class_name(layout_.class_name);
        int32_t id = 0;
        std::string_view name;
        if (!I32(id) || !Name(name, "class name")) return false;
        // Tested before the id and the count, so a save of the other kind is reported by its class
        // name and not by some later mismatch.
        if (name != layout_.class_name) {
            return Fail("root object is a " + Quote(name) + ", not a " + class_name);
        }
        if (!I32(count)) return false;
        if (id != root_id_) {
            return Fail("the " + class_name + " is object " + std::to_string(id) +
                        ", the header's root is " + std::to_string(root_id_));
        }
        if (!NewObject(id, false)) return false;
        // Every member takes at least a name length and a type byte.
        if (count < 0 || static_cast<size_t>(count) > Remaining() / 2) {
            return Fail("member count " + std::to_string(count) + " does not fit the stream");
        }
        return true;
    }

    bool MemberNames(int32_t count, std::vector<Member>& members) {
        members.resize(static_cast<size_t>(count));
        std::unordered_set<std::string_view> names;
        for (Member& m : members) {
            if (!Name(m.name, "member name")) return false;
            // Two members of one name would share a slot, and the later value would silently
            // replace the earlier.
            if (!names.insert(m.name).second)
                return Fail("member " + Quote(m.name) + " declared twice");
        }
        return true;
    }

    // All binary types first, then the primitive types of the primitive members.
    bool MemberTypes(std::vector<Member>& members) {
        for (Member& m : members) {
            if (!U8(m.type)) return false;
            // The other binary types can carry extra type data or nested objects, which the fixed
            // steps here do not follow.
            if (m.type != kPrimitive && m.type != kString) {
                return Fail("member " + Quote(m.name) + " is of binary type " +
                            BinaryTypeName(m.type) + "; only primitives and strings are read");
            }
        }
        // Needs its own pass because the primitive codes follow all the binary types as a block.
        // For members int, string, int the stream holds type bytes 0 1 0 and then 8 8, with
        // nothing for the string.
        for (Member& m : members) {
            if (m.type != kPrimitive) continue;
            if (!U8(m.primitive)) return false;
            // Refusing untypable codes here is what lets PrimitiveValue use the size without
            // checking for -1.
            if (PrimitiveSize(m.primitive) < 0) {
                return Fail("member " + Quote(m.name) + " has primitive type " +
                            std::to_string(m.primitive));
            }
        }
        return true;
    }

    bool RootLibrary() {
        int32_t library = 0;
        if (!I32(library)) return false;
        // Only libraries already read are found, so the library record has to precede the class.
        auto lib = libraries_.find(library);
        if (lib == libraries_.end()) {
            return Fail("class refers to library " + std::to_string(library) +
                        ", not defined before");
        }
        if (lib->second != kLibraryName) return Fail("class is from library " + Quote(lib->second));
        return true;
    }

    // Each member the save keeps finds its slot, of the type that slot holds.
    bool MatchSlots(std::vector<Member>& members) {
        // One flag for the date and one for each int slot. Declaration order in the stream is
        // free, since members are matched by name.
        std::array<bool, 1 + kMaxInts> found{};
        for (Member& m : members) {
            m.slot = Slot(m.name);
            // A member the layout does not know is no error. It keeps slot -1, and its value is
            // still read later, because the values behind it can only be reached by passing over
            // it.
            if (m.slot < 0) continue;
            const uint8_t wanted = m.slot == 0 ? kDateTime : kInt32;
            if (m.type != kPrimitive || m.primitive != wanted) {
                const char* is = m.type == kPrimitive ? PrimitiveName(m.primitive) : "String";
                return Fail("member " + Quote(m.name) + " is " + is + ", expected " +
                            PrimitiveName(wanted));
            }
            found[static_cast<size_t>(m.slot)] = true;
        }
        // A missing member is rejected, not defaulted: .NET refuses such a stream as well, and a
        // save with a hole in it would quietly reset the player's progress.
        for (size_t k = 0; k <= layout_.int_names.size(); ++k) {
            if (!found[k]) {
                const std::string_view missing =
                    k == 0 ? layout_.date_name : layout_.int_names[k - 1];
                return Fail("member " + Quote(missing) + " is missing");
            }
        }
        return true;
    }

    bool MemberValues(const std::vector<Member>& members) {
        // Values stand in declaration order without names or separators, so one value read with
        // the wrong size would shift all those after it.
        for (const Member& m : members) {
            if (m.type == kString) {
                if (!StringValue(m.name)) return false;
                continue;
            }
            // Stays 0 for Char and Decimal, which do not fill it. That value is never stored,
            // because MatchSlots gives slots only to DateTime and Int32 members.
            uint64_t bits = 0;
            if (!PrimitiveValue(m.primitive, m.name, bits)) return false;
            if (m.slot == 0) {
                // Takes all 64 bits, so the kind in the top two survives along with the ticks.
                values_.date = DateTime::FromRaw(bits);
            } else if (m.slot > 0) {
                values_.ints[static_cast<size_t>(m.slot - 1)] =
                    static_cast<int32_t>(static_cast<uint32_t>(bits));
            }
        }
        return true;
    }

    bool PrimitiveValue(uint8_t type, std::string_view member, uint64_t& bits) {
        // A decimal travels as length-prefixed text, so it is skipped like a string and its digits
        // are not checked.
        if (type == kDecimal) {
            std::string_view text;
            return Lps(text, "decimal");
        }
        if (type == kChar) {
            // One UTF-8 encoded character.
            uint8_t lead = 0;
            const uint8_t* rest = nullptr;
            if (!U8(lead)) return false;
            const size_t n = Utf8Length(lead);
            if (n == 0) return Fail("char member " + Quote(member) + " is not UTF-8");
            // For an ASCII character n is 1 and this takes zero bytes, which succeeds even at the
            // end of the input.
            if (!Take(n - 1, rest)) return false;
            for (size_t i = 0; i + 1 < n; ++i) {
                if ((rest[i] & 0xC0) != 0x80)
                    return Fail("char member " + Quote(member) + " is not UTF-8");
            }
            return true;
        }
        // The size is 1, 2, 4 or 8 here: MemberTypes refused the negative ones, and the two types
        // of size 0 returned above.
        if (!LittleEndian(static_cast<size_t>(PrimitiveSize(type)), bits)) return false;
        // Applies to any date-time member, also one that has no slot.
        if (type == kDateTime && !DateTime::FromRaw(bits).valid()) {
            return Fail("date-time " + Quote(member) + " is after the year 9999");
        }
        return true;
    }

    // A string member holds a whole record: the string itself, a null, or a reference to a string
    // defined elsewhere. The text is dropped in each case, but ids are recorded so that references
    // can be verified.
    bool StringValue(std::string_view member) {
        uint8_t type = 0;
        if (!U8(type)) return false;
        switch (type) {
            case kBinaryObjectString:
                return ObjectString();
            case kObjectNull:
                return true;
            case kMemberReference: {
                int32_t id = 0;
                if (!I32(id)) return false;
                if (id == 0) return Fail("reference to object 0");
                // The object may come later in the stream; checked once all is read.
                references_.push_back({id, pos_});
                return true;
            }
            default: {
                const char* name = RecordName(type);
                return Fail("string member " + Quote(member) + " holds " +
                            (name ? std::string(name) : "unknown record " + std::to_string(type)));
            }
        }
    }

    // Runs the checks that need the whole stream: that the class was present, and that each
    // reference leads to a string and not to the class object.
    bool Finish(bool stop_at_end) {
        if (!root_seen_) return Fail("no " + std::string(layout_.class_name) + " in the stream");
        const size_t end = pos_;
        for (const auto& [id, at] : references_) {
            // Moved back so that Fail names the place where the reference was read, not the end of
            // the stream.
            pos_ = at;
            auto it = objects_.find(id);
            if (it == objects_.end()) {
                return Fail("reference to object " + std::to_string(id) + ", never defined");
            }
            if (!it->second) {
                return Fail("string member refers to object " + std::to_string(id) +
                            ", not a string");
            }
        }
        // Back to the position after MessageEnd, since Remaining below would otherwise count from
        // the last reference.
        pos_ = end;
        if (!stop_at_end && Remaining() > 0) {
            return Fail(std::to_string(Remaining()) + " bytes after MessageEnd");
        }
        return true;
    }

    std::span<const uint8_t> in_;
    const Layout& layout_;
    // Next unread byte, never beyond in_.size(); Remaining relies on that, as its subtraction is
    // unsigned.
    size_t pos_ = 0;
    int32_t root_id_ = 0;
    bool root_seen_ = false;
    std::unordered_map<int32_t, std::string_view> libraries_;
    std::unordered_map<int32_t, bool> objects_;           // id -> is a string
    std::vector<std::pair<int32_t, size_t>> references_;  // id, where it was read
    Values values_;
    std::string error_;
};

template <typename Record>
std::optional<Record> Decode(std::span<const uint8_t> bytes, const Layout& layout, bool stop_at_end,
                             Record (*convert)(const Values&), std::string* why) noexcept {
    // Allocation failure becomes an ordinary refusal, because the functions are noexcept and an
    // escaping exception would end the program. The reason goes to why only if the caller passed
    // one, and success clears it.
    try {
        Parser parser(bytes, layout);
        if (!parser.Run(stop_at_end)) {
            if (why) *why = parser.error();
            return std::nullopt;
        }
        if (why) why->clear();
        // The values are converted only after the full run succeeded, so a failure in the last
        // record still yields no result.
        return convert(parser.values());
    } catch (const std::bad_alloc&) {
        // Sizes are bounded by the input, so only a huge input gets here.
        if (why) *why = "out of memory";
        return std::nullopt;
    }
}

}  // namespace

// The input must end with MessageEnd: false for stop_at_end makes a single extra byte an error.
std::optional<PlayerDataRecord> ReadPlayerData(std::span<const uint8_t> bytes,
                                               std::string* why) noexcept {
    return Decode(bytes, kPlayerDataLayout, false, ToPlayerData, why);
}

std::optional<SaveStateRecord> ReadSaveState(std::span<const uint8_t> bytes,
                                             std::string* why) noexcept {
    return Decode(bytes, kSaveStateLayout, false, ToSaveState, why);
}

// For a buffer that may be longer than the save in it: reading stops at MessageEnd, and whatever
// follows is neither read nor reported.
std::optional<SaveStateRecord> ReadSaveStateBuffer(std::span<const uint8_t> buffer,
                                                   std::string* why) noexcept {
    return Decode(buffer, kSaveStateLayout, true, ToSaveState, why);
}

}  // namespace jb::nrbf
