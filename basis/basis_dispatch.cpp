/*
 * Turns a basis-set name into a Family value and passes the remaining arguments to that family's
 * routine. Each entry point goes through known(), which searches one constant table and stops the
 * program with the entry point's own message if nothing matches. No state is kept between calls,
 * so the name is looked up afresh each time.
 */
#include "basis/basis_dispatch.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "foundation/stop.hpp"

namespace basis {
namespace {

struct NameEntry {
  std::string_view name;
  Family family;
  bool cform;  // the name's shell list gives d shells the r^2 function
};

// Matching is on the whole name, so "6-31G" cannot catch "6-31GC" and the order of entries does
// not affect the result. "6-31+GxC", for example, gives b631tgx with cform true. 6-21G and STO-3G
// have no C form here.
constexpr NameEntry kNames[] = {
    {"6-31++GxxC", Family::b631ttgxx, true}, {"6-31++Gxx", Family::b631ttgxx, false},
    {"6-31++GxC", Family::b631ttgx, true},   {"6-31++Gx", Family::b631ttgx, false},
    {"6-31++GC", Family::b631ttg, true},     {"6-31++G", Family::b631ttg, false},
    {"6-31+GxxC", Family::b631tgxx, true},   {"6-31+Gxx", Family::b631tgxx, false},
    {"6-31+GxC", Family::b631tgx, true},     {"6-31+Gx", Family::b631tgx, false},
    {"6-31+GC", Family::b631tg, true},       {"6-31+G", Family::b631tg, false},
    {"6-31GxxC", Family::b631gxx, true},     {"6-31Gxx", Family::b631gxx, false},
    {"6-31GxC", Family::b631gx, true},       {"6-31Gx", Family::b631gx, false},
    {"6-31GC", Family::b631g, true},         {"6-31G", Family::b631g, false},
    {"6-21G", Family::b621g, false},         {"3-21GC", Family::b321g, true},
    {"3-21G", Family::b321g, false},         {"STO-3G", Family::sto3g, false},
};

std::optional<NameEntry> lookup(foundation::CField basname) {
  for (const NameEntry& e : kNames)
    if (basname.equals(e.name)) return e;
  return std::nullopt;
}

// Unknown name: the dispatcher's message and the accepted names, on one line
// like every other message, then stop.
NameEntry known(foundation::CField basname, std::string_view dispatcher_line) {
  const auto e = lookup(basname);
  // The dereference below relies on stop not returning. The list of names in the message is
  // separate text and must be updated by hand when kNames changes.
  if (!e) foundation::stop(std::string(dispatcher_line) + " BasName={6-31(+)(+)G(x)(x),6-21G,3-21G,STO-3G}");
  return *e;
}

}  // namespace

void zatmnshl(foundation::CField basname, int32_t z, int32_t& nshl, foundation::IVec shltypatm,
              int32_t& nbf) {
  // This is the one entry point that uses cform; the other three take just the family, so "6-31G"
  // and "6-31GC" share factors and blocks.
  const NameEntry e = known(basname, "Wrong BasName in ZatomNSHL.");
  zatmnshl_family(e.family, e.cform, z, nshl, shltypatm, nbf);
}

void zatmzeta(foundation::CField basname, int32_t z, foundation::Vec zeta) {
  zatmzeta_family(known(basname, "Wrong BasName in ZatomZeta.").family, z, zeta);
}

void makelmlmn(foundation::CField basname, int32_t z, const AngularBlock& block) {
  makelmlmn_family(known(basname, "Wrong BasName in makeLMlmn.").family, z, block);
}

void makeklmg(foundation::CField basname, int32_t z, foundation::CVec zeta, const RadialBlock& block) {
  makeklmg_family(known(basname, "Wrong BasName in makeKLMG.").family, z, zeta, block);
}

}  // namespace basis
