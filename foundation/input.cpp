#include "foundation/input.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/elements.hpp"
#include "foundation/free_format.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/input.h"
#include "foundation/input_names.hpp"
#include "foundation/stop.hpp"

namespace foundation {
namespace {

constexpr int kCommentWidth = 120;
constexpr int kSymbolWidth = 2;

// Coordinates beyond this many angstrom are no molecule, and the numerics
// give way there: two He atoms 2e12 angstrom apart lose 4e-4 eV in the
// Kohn-Sham grid, 2e20 apart they give -1.6e11 eV, and at 1e200 the SCF
// ends in NaN.  Up to 1e6 angstrom a translated or stretched molecule keeps
// every printed digit of its energy and gradient.
constexpr double kMaxCoordinate = 1e5;

// The value records of the input file and its atom records: every value
// given and nothing after the last but a "!" comment, because an empty or a
// dropped value would silently change the molecule or the job.
constexpr RecordRule input_line(std::string_view name, std::string_view needs) { return {true, true, name, needs}; }
constexpr RecordRule kJobLine = input_line("the job line", "a job name and the number of optimisation steps");
constexpr RecordRule kGhostLine = input_line("the ghost-atom line", "two integers, the first and the last ghost atom");
constexpr RecordRule kChargeLine = input_line("the charge line", "one integer");
constexpr RecordRule kMultiplicityLine = input_line("the multiplicity line", "one integer");
constexpr RecordRule kAtomLine = input_line("the atom line", "a symbol and x, y and z");

// The two mask lines and what their bits select: a mask is a sum of them,
// and any other value would select nothing.
struct MaskLine {
  RecordRule rule;
  std::string_view name, bits;
};
constexpr MaskLine kPropertyMask = {input_line("the property-mask line", "one integer"), "property mask",
                                    "1 polarizability, 2 counterpoise, 4 Raman"};
constexpr MaskLine kCubeMask = {input_line("the cube-mask line", "one integer"), "cube mask",
                                "1 orbitals, 2 densities, 4 potential and local ionization"};
constexpr int32_t kLargestMask = 7;

// The text records need their text as the value lines need their values (an
// empty value kept the caller's text: another run's file names, no start
// file); what follows the text is ignored.
constexpr RecordRule text_line(std::string_view name, std::string_view needs) { return {true, false, name, needs}; }

// Each text record, the name its messages give the text, and whether the
// text becomes part of the run's file names.
struct TextRecord {
  RecordRule rule;
  std::string_view label;
  bool names_files;
};
constexpr TextRecord kMethod = {text_line("the method line", "a method name"), "method", true};
constexpr TextRecord kBasis = {text_line("the basis line", "a basis-set name"), "basis name", true};
constexpr TextRecord kStartFile = {text_line("the start-file line", "a file name or none"), "start file name", false};
constexpr TextRecord kSuffix = {text_line("the suffix line", "a text (\"\" for none)"), "file-name suffix", true};
constexpr TextRecord kMoleculeName = {text_line("the molecule-name line", "a name"), "molecule name", true};

// A parameter line may leave values empty ("4*" keeps the caller's four
// iteration limits), but nothing may follow its last value.
constexpr RecordRule parameter_line(std::string_view name, std::string_view needs) {
  return {false, true, name, needs};
}

bool is_element_symbol(std::string_view word) {
  for (int32_t z = 1; z <= kMaxElement; ++z)
    if (padded_equal(word, chg2smb(z))) return true;
  return false;
}

// True for a line that the reader takes for an atom line: an element symbol
// and three numbers, in every form the reader takes them (quoted, repeated
// as "2*0.0", ended by a slash or a "!" comment), whatever follows them.  The
// texts are taken whole, as the atom reader takes them, and the numbers are
// read as text, so that a quoted number counts too.
bool reads_as_atom_line(std::string_view line) {
  std::string symbol, x, y, z;
  double value = 0.0;
  const auto is_number = [&value](const std::string& t) { return parse_real(trim_right(t), value); };
  return FreeFormatReader::reads_within(line, {&symbol, &x, &y, &z}) && is_element_symbol(trim_right(symbol)) &&
         is_number(x) && is_number(y) && is_number(z);
}

// Opens an existing regular file; stops with "<name> is not found." otherwise.
void open_existing(std::ifstream& file, std::string_view name_field) {
  const std::string name(trim_right(name_field));
  std::error_code ec;
  if (!std::filesystem::is_directory(name, ec)) file.open(name);
  if (!file.is_open()) stop(name + " is not found.");
}

// Reads the fixed records of a file one after the other; the file may not
// end before the last of them.
class RecordReader {
 public:
  RecordReader(std::istream& in, std::string name) : reader_(in, name), name_(std::move(name)) {}

  void record(std::initializer_list<ReadItem> items, const RecordRule& rule = {}) {
    ++record_;
    if (reader_.read(items, rule) == FreeFormatReader::Status::end_of_file)
      stop(reader_.with_note(name_ + " ends before record " + std::to_string(record_) + "."));
  }
  // A blank line is skipped, so a blank comment line makes the next line
  // the comment and every later record is read one line late: the first
  // such skip is named in every later message.
  void comment() {
    const int64_t expected = reader_.line_number() + 1;
    Text<kCommentWidth> discarded;
    record({discarded.field()});
    if (reader_.note().empty() && reader_.first_value_line() > expected)
      reader_.set_note("Blank line " + std::to_string(expected) +
                       " was skipped where a comment line was expected, so each later record may be read one line "
                       "late.");
  }
  // The comment before the atoms: a line there that reads as an atom line
  // (a blank or missing comment line) would drop that atom from the molecule.
  void atoms_comment() {
    comment();
    if (reads_as_atom_line(reader_.line()))
      stop(reader_.with_note("Unreadable input in line " + std::to_string(reader_.line_number()) + " of " + name_ +
                             ": the comment line before the atoms reads as an atom line (\"" +
                             std::string(trim_right(reader_.line())) +
                             "\"), which would drop that atom; a comment line must come before the atom lines."));
  }
  FreeFormatReader& reader() { return reader_; }

 private:
  FreeFormatReader reader_;
  std::string name_;
  int record_ = 0;
};

// Records 1 to 23 of the input file, then its atom records.  Fills slots
// 1..natom of the atom arrays; the ghost range comes back in `ghost`.
void read_input_file(int32_t maxatom, std::string_view input_file, RunSettings& run, int32_t& natom,
                     std::array<int32_t, 2>& ghost, const AtomArrays& atoms) {
  std::ifstream file;
  open_existing(file, input_file);
  RecordReader in(file, std::string(trim_right(input_file)));
  const auto refuse = [&in, &input_file](int64_t line, const std::string& what) {
    stop(in.reader().with_note("Unreadable input in line " + std::to_string(line) + " of " +
                               std::string(trim_right(input_file)) + ": " + what));
  };
  const auto mask = [&](int32_t& value, const MaskLine& line) {
    in.comment();
    in.record({&value}, line.rule);
    if (value < 0 || value > kLargestMask)
      refuse(in.reader().first_value_line(), "the " + std::string(line.name) + " " + std::to_string(value) +
                                                 " is none of 0 to " + std::to_string(kLargestMask) + " (" +
                                                 std::string(line.bits) + ", or a sum of them).");
  };
  // A text is read whole and checked on this one read before it fills its
  // field: one longer than the field would be cut, and a file-name part is
  // judged as its line holds it ("H2O/ice" reads as "H2O").
  const auto text = [&](Field field, const TextRecord& record) {
    in.comment();
    std::string value;
    in.record({&value}, record.rule);
    check_text_fits(record.label, value, field.width());
    if (record.names_files)
      check_file_name_part(record.label, in.reader().last_value_as_written());
    else
      check_no_control_character(record.label, value);
    field.assign(value);
  };
  text(run.theory.field(), kMethod);
  text(run.BasName.field(), kBasis);
  in.comment();
  std::string job;
  in.record({&job, &run.nopt}, kJobLine);
  check_text_fits("job", job, run.job.field().width());
  check_no_control_character("job", job);
  run.job.field().assign(job);
  mask(run.propmask, kPropertyMask);
  mask(run.cubemask, kCubeMask);
  text(run.startfile.field(), kStartFile);
  run.startfile_as_written.clear();
  if (in.reader().last_value_cut_at_slash()) run.startfile_as_written = in.reader().last_value_as_written();
  text(run.suffix.field(), kSuffix);
  in.comment();
  in.record({&ghost[0], &ghost[1]}, kGhostLine);
  text(run.molname.field(), kMoleculeName);
  in.comment();
  in.record({&run.charge}, kChargeLine);
  in.comment();
  in.record({&run.mult}, kMultiplicityLine);
  in.atoms_comment();

  natom = 0;
  if (maxatom < 1) stop("No room for atoms: the atom capacity is below 1.");
  for (int32_t slot = 1; slot <= maxatom; ++slot) {
    // Read into locals, so that a record cut short by the end of the file
    // leaves its slot untouched.  The symbol is taken whole, so that a
    // longer word, quoted or not, is refused rather than cut to an element's
    // symbol ("Hex", "Cl1", "'O      x'").
    std::string smb;
    double x = 0.0, y = 0.0, z = 0.0;
    if (in.reader().read({&smb, &x, &y, &z}, kAtomLine) == FreeFormatReader::Status::end_of_file) {
      // Blank lines may end the list; an atom line cut short there is
      // refused, as one in the middle of the list is.
      const int64_t line = in.reader().first_value_line();
      if (line > 0) refuse(line, "the file ends within an atom line, which needs a symbol and x, y and z.");
      return;
    }
    if (slot == maxatom)
      stop("Too many atoms in " + std::string(trim_right(input_file)) + ": at most " + std::to_string(maxatom - 1) +
           " are allowed.");
    const int64_t line = in.reader().first_value_line();
    const std::string_view symbol = trim_right(smb);
    if (holds_control_character(smb))
      refuse(line, "the symbol holds a control character; the atom line needs a symbol and x, y and z.");
    if (symbol.size() > kSymbolWidth)
      refuse(line, "\"" + std::string(symbol) + "\" is not an element symbol; the atom line needs a symbol and x, y and z.");
    for (const double c : {x, y, z})
      if (std::abs(c) > kMaxCoordinate)
        refuse(line, "the coordinate " + format_value(c) + " lies beyond the limit of " +
                         format_value(kMaxCoordinate) + " angstrom.");
    const int32_t zn = smb2chg(symbol);
    atoms.Zatom(slot) = atoms.Zbasis(slot) = zn;
    atoms.xyz(1, slot) = x;
    atoms.xyz(2, slot) = y;
    atoms.xyz(3, slot) = z;
    natom = slot;
  }
}

// Ghost atoms, electron counts and the cube range (shared by both readers).
void derive_counts(int32_t maxcube, int32_t natom, const std::array<int32_t, 2>& ghost, RunSettings& run,
                   int32_t& nghost, const AtomArrays& atoms) {
  const auto [first, last] = ghost;
  if (last < first || last > natom) stop("Invalid ghost atoms.");
  nghost = 0;
  if (first >= 1) {
    for (int32_t i = first; i <= last; ++i) atoms.Zatom(i) = 0;
    nghost = last - first + 1;
  }

  int64_t zsum = 0;
  for (int32_t i = 1; i <= natom; ++i) zsum += atoms.Zatom(i);
  if (run.mult < 1) stop_with("Invalid multiplicity: it must be 1 or more. mult=", run.mult);
  const ElectronCounts e = nelectron(static_cast<int32_t>(zsum), run.charge, run.mult);
  if (e.nbeta < 0)
    stop_with("Invalid multiplicity: too high for the number of electrons. Zsum, charge, mult =", zsum, run.charge,
              run.mult);
  run.nalpha = e.nalpha;
  run.nbeta = e.nbeta;
  run.norbcube = std::min(maxcube, run.nalpha + 2);
  run.norbskip = run.nalpha + 2 - run.norbcube;
}

void read_input(int32_t maxatom, int32_t maxcube, std::string_view input_file, RunSettings& run, int32_t& natom,
                int32_t& nghost, const AtomArrays& atoms) {
  for (int32_t i = 1; i <= maxatom; ++i) {
    atoms.Zatom(i) = atoms.Zbasis(i) = 0;
    for (int c = 1; c <= 3; ++c) atoms.xyz(c, i) = 0.0;
  }
  std::array<int32_t, 2> ghost{0, 0};
  read_input_file(maxatom, input_file, run, natom, ghost, atoms);
  derive_counts(maxcube, natom, ghost, run, nghost, atoms);
}

// The parameter lines that both parameter files share, and the names of
// those whose value count differs.
constexpr RecordRule kRamLimitLine = parameter_line("the RAM-limit line", "one real");
constexpr RecordRule kCubePointsLine = parameter_line("the cube-points line", "one integer");
constexpr RecordRule kOvlpcutLine = parameter_line("the ovlpcut line", "one real");
constexpr RecordRule kDrctcutLine = parameter_line("the drctcut line", "one real");
constexpr RecordRule kDependcutLine = parameter_line("the dependcut line", "one real");
constexpr std::string_view kIterations = "the iteration-limit line";
constexpr std::string_view kRatios = "the damping-ratio line";
constexpr std::string_view kThresholds = "the threshold line";
constexpr std::string_view kSteps = "the line-search step line";

void read_ks_parameters(std::string_view param_file, KsParameters& p) {
  std::ifstream file;
  open_existing(file, param_file);
  RecordReader in(file, std::string(trim_right(param_file)));
  in.comment();
  in.record({&p.ramlimit}, kRamLimitLine);
  in.comment();
  in.record({&p.npcube}, kCubePointsLine);
  in.comment();
  in.record({&p.maxiter[0], &p.maxiter[1], &p.maxiter[2], &p.maxiter[3]}, parameter_line(kIterations, "four integers"));
  in.comment();
  in.record({&p.ratio[0], &p.ratio[1], &p.ratio[2], &p.ratio[3]}, parameter_line(kRatios, "four reals"));
  in.comment();
  in.record({&p.thresh[0], &p.thresh[1], &p.thresh[2], &p.thresh[3]}, parameter_line(kThresholds, "four reals"));
  in.comment();
  in.record({&p.ovlpcut}, kOvlpcutLine);
  in.comment();
  in.record({&p.drctcut}, kDrctcutLine);
  in.comment();
  in.record({&p.dependcut}, kDependcutLine);
  in.comment();
  in.record({&p.optstep[0], &p.optstep[1]}, parameter_line(kSteps, "two reals"));
}

void read_hf_parameters(std::string_view param_file, HfParameters& p) {
  std::ifstream file;
  open_existing(file, param_file);
  RecordReader in(file, std::string(trim_right(param_file)));
  in.comment();
  in.record({&p.ramlimit}, kRamLimitLine);
  in.comment();
  in.record({&p.npcube}, kCubePointsLine);
  in.comment();
  in.record({&p.maxiter[0], &p.maxiter[1]}, parameter_line(kIterations, "two integers"));
  in.comment();
  in.record({&p.ratio[0], &p.ratio[1]}, parameter_line(kRatios, "two reals"));
  in.comment();
  in.record({&p.thresh[0], &p.thresh[1]}, parameter_line(kThresholds, "two reals"));
  in.comment();
  in.record({&p.ovlpcut}, kOvlpcutLine);
  in.comment();
  in.record({&p.drctcut}, kDrctcutLine);
  in.comment();
  in.record({&p.dependcut}, kDependcutLine);
  in.comment();
  in.record({&p.optstep}, parameter_line(kSteps, "one real"));
}

// Iteration limit of the Hartree-Fock runs of a method without a functional.
constexpr int32_t kHfOnlyIterations = 48;

}  // namespace

bool is_hartree_fock_method(std::string_view theory) {
  return padded_equal(theory, "HF") || padded_equal(theory, "MP2") || padded_equal(theory, "RPA") ||
         padded_equal(theory, "TDA");
}

void setup_ks(int32_t maxatom, int32_t maxcube, std::string_view input_file, std::string_view param_file,
              KsParameters& params, RunSettings& run, int32_t& natom, int32_t& nghost, const AtomArrays& atoms) {
  read_input(maxatom, maxcube, input_file, run, natom, nghost, atoms);
  // A method without a functional runs Hartree-Fock only: a fixed limit that
  // the parameter file may still change, and no Kohn-Sham iterations at all.
  const bool hf_only = is_hartree_fock_method(run.theory.view());
  if (hf_only) params.maxiter[kHfAtom] = params.maxiter[kHfMole] = kHfOnlyIterations;
  if (!trim_right(param_file).empty()) read_ks_parameters(param_file, params);
  if (hf_only) params.maxiter[kKsAtom] = params.maxiter[kKsMole] = 0;
}

void setup_hf(int32_t maxatom, int32_t maxcube, std::string_view input_file, std::string_view param_file,
              HfParameters& params, RunSettings& run, int32_t& natom, int32_t& nghost, const AtomArrays& atoms) {
  read_input(maxatom, maxcube, input_file, run, natom, nghost, atoms);
  if (!trim_right(param_file).empty()) read_hf_parameters(param_file, params);
}

}  // namespace foundation

namespace {

constexpr int kNameWidth = 120;

using foundation::Field;
using foundation::RunSettings;

// The run settings travel through the caller's fields both ways: values that
// the input leaves unset (null values) keep what the caller passed.
struct RunFields {
  char* theory;
  char* BasName;
  char* job;
  int32_t* nopt;
  int32_t* propmask;
  int32_t* cubemask;
  char* startfile;
  char* suffix;
  char* molname;
  int32_t* charge;
  int32_t* mult;
  int32_t* nalpha;
  int32_t* nbeta;
  int32_t* norbcube;
  int32_t* norbskip;

  RunSettings load() const {
    RunSettings r;
    r.theory = foundation::Text<10>(std::string_view(theory, 10));
    r.BasName = foundation::Text<20>(std::string_view(BasName, 20));
    r.job = foundation::Text<20>(std::string_view(job, 20));
    r.nopt = *nopt;
    r.propmask = *propmask;
    r.cubemask = *cubemask;
    r.startfile = foundation::Text<120>(std::string_view(startfile, 120));
    r.suffix = foundation::Text<20>(std::string_view(suffix, 20));
    r.molname = foundation::Text<20>(std::string_view(molname, 20));
    r.charge = *charge;
    r.mult = *mult;
    r.nalpha = *nalpha;
    r.nbeta = *nbeta;
    r.norbcube = *norbcube;
    r.norbskip = *norbskip;
    return r;
  }
  void store(const RunSettings& r) const {
    Field(theory, 10).assign(r.theory.view());
    Field(BasName, 20).assign(r.BasName.view());
    Field(job, 20).assign(r.job.view());
    *nopt = r.nopt;
    *propmask = r.propmask;
    *cubemask = r.cubemask;
    Field(startfile, 120).assign(r.startfile.view());
    Field(suffix, 20).assign(r.suffix.view());
    Field(molname, 20).assign(r.molname.view());
    *charge = r.charge;
    *mult = r.mult;
    *nalpha = r.nalpha;
    *nbeta = r.nbeta;
    *norbcube = r.norbcube;
    *norbskip = r.norbskip;
  }
};

foundation::AtomArrays bind_atoms(int32_t maxatom, int32_t* Zatom, int32_t* Zbasis, double* xyz) {
  const int64_t n = std::max(maxatom, 0);
  return {foundation::IVec(Zatom, n), foundation::IVec(Zbasis, n), foundation::Mat(xyz, 3, n)};
}

}  // namespace

void setup_ks(const int32_t* maxatom_,  // in: capacity of the atom arrays
              const int32_t* maxcube_,  // in: largest number of orbital cube files
              const char* inputfile,    // in: 120 characters
              const char* paramfile,    // in: 120 characters, blank for none
              double* ramlimit, int32_t* npcube,  // in/out
              int32_t* maxiter_hf_atom, int32_t* maxiter_ks_atom, int32_t* maxiter_hf_mole,
              int32_t* maxiter_ks_mole,  // in/out
              double* ratio_hf_atom, double* ratio_ks_atom, double* ratio_hf_mole, double* ratio_ks_mole,  // in/out
              double* thresh_hf_atom, double* thresh_ks_atom, double* thresh_hf_mole,
              double* thresh_ks_mole,                                                 // in/out
              double* ovlpcut, double* drctcut, double* dependcut,                    // in/out
              double* optstep_hf, double* optstep_ks,                                 // in/out
              char* theory, char* BasName, char* job,                                 // out: 10, 20, 20 characters
              int32_t* nopt, int32_t* propmask, int32_t* cubemask,                    // out
              char* startfile, char* suffix, char* molname,                           // out: 120, 20, 20 characters
              int32_t* charge, int32_t* mult, int32_t* nalpha, int32_t* nbeta,        // out
              int32_t* norbcube, int32_t* norbskip, int32_t* natom, int32_t* nghost,  // out
              int32_t* Zatom_,   // out (maxatom)
              int32_t* Zbasis_,  // out (maxatom)
              double* xyz_) {    // out (3,maxatom)
  const int32_t maxatom = *maxatom_;
  const int32_t maxcube = foundation::count_arg<"maxcube">(maxcube_);
  const std::string_view input_file(inputfile, kNameWidth);
  const std::string_view param_file(paramfile, kNameWidth);
  const RunFields fields{theory, BasName, job,    nopt,  propmask, cubemask, startfile, suffix,
                         molname, charge, mult,   nalpha, nbeta,   norbcube, norbskip};
  const auto atoms = bind_atoms(maxatom, Zatom_, Zbasis_, xyz_);

  foundation::KsParameters p;
  p.ramlimit = *ramlimit;
  p.npcube = *npcube;
  p.maxiter = {*maxiter_hf_atom, *maxiter_ks_atom, *maxiter_hf_mole, *maxiter_ks_mole};
  p.ratio = {*ratio_hf_atom, *ratio_ks_atom, *ratio_hf_mole, *ratio_ks_mole};
  p.thresh = {*thresh_hf_atom, *thresh_ks_atom, *thresh_hf_mole, *thresh_ks_mole};
  p.ovlpcut = *ovlpcut;
  p.drctcut = *drctcut;
  p.dependcut = *dependcut;
  p.optstep = {*optstep_hf, *optstep_ks};
  RunSettings run = fields.load();

  foundation::setup_ks(maxatom, maxcube, input_file, param_file, p, run, *natom, *nghost, atoms);

  fields.store(run);
  *ramlimit = p.ramlimit;
  *npcube = p.npcube;
  *maxiter_hf_atom = p.maxiter[0];
  *maxiter_ks_atom = p.maxiter[1];
  *maxiter_hf_mole = p.maxiter[2];
  *maxiter_ks_mole = p.maxiter[3];
  *ratio_hf_atom = p.ratio[0];
  *ratio_ks_atom = p.ratio[1];
  *ratio_hf_mole = p.ratio[2];
  *ratio_ks_mole = p.ratio[3];
  *thresh_hf_atom = p.thresh[0];
  *thresh_ks_atom = p.thresh[1];
  *thresh_hf_mole = p.thresh[2];
  *thresh_ks_mole = p.thresh[3];
  *ovlpcut = p.ovlpcut;
  *drctcut = p.drctcut;
  *dependcut = p.dependcut;
  *optstep_hf = p.optstep[0];
  *optstep_ks = p.optstep[1];
}

void setup_hf(const int32_t* maxatom_,  // in: capacity of the atom arrays
              const int32_t* maxcube_,  // in: largest number of orbital cube files
              const char* inputfile,    // in: 120 characters
              const char* paramfile,    // in: 120 characters, blank for none
              double* ramlimit, int32_t* npcube,                                      // in/out
              int32_t* maxiter_atom, int32_t* maxiter_mole,                           // in/out
              double* ratio_atom, double* ratio_mole,                                 // in/out
              double* thresh_atom, double* thresh_mole,                               // in/out
              double* ovlpcut, double* drctcut, double* dependcut, double* optstep,   // in/out
              char* theory, char* BasName, char* job,                                 // out: 10, 20, 20 characters
              int32_t* nopt, int32_t* propmask, int32_t* cubemask,                    // out
              char* startfile, char* suffix, char* molname,                           // out: 120, 20, 20 characters
              int32_t* charge, int32_t* mult, int32_t* nalpha, int32_t* nbeta,        // out
              int32_t* norbcube, int32_t* norbskip, int32_t* natom, int32_t* nghost,  // out
              int32_t* Zatom_,   // out (maxatom)
              int32_t* Zbasis_,  // out (maxatom)
              double* xyz_) {    // out (3,maxatom)
  const int32_t maxatom = *maxatom_;
  const int32_t maxcube = foundation::count_arg<"maxcube">(maxcube_);
  const std::string_view input_file(inputfile, kNameWidth);
  const std::string_view param_file(paramfile, kNameWidth);
  const RunFields fields{theory, BasName, job,    nopt,  propmask, cubemask, startfile, suffix,
                         molname, charge, mult,   nalpha, nbeta,   norbcube, norbskip};
  const auto atoms = bind_atoms(maxatom, Zatom_, Zbasis_, xyz_);

  foundation::HfParameters p;
  p.ramlimit = *ramlimit;
  p.npcube = *npcube;
  p.maxiter = {*maxiter_atom, *maxiter_mole};
  p.ratio = {*ratio_atom, *ratio_mole};
  p.thresh = {*thresh_atom, *thresh_mole};
  p.ovlpcut = *ovlpcut;
  p.drctcut = *drctcut;
  p.dependcut = *dependcut;
  p.optstep = *optstep;
  RunSettings run = fields.load();

  foundation::setup_hf(maxatom, maxcube, input_file, param_file, p, run, *natom, *nghost, atoms);

  fields.store(run);
  *ramlimit = p.ramlimit;
  *npcube = p.npcube;
  *maxiter_atom = p.maxiter[0];
  *maxiter_mole = p.maxiter[1];
  *ratio_atom = p.ratio[0];
  *ratio_mole = p.ratio[1];
  *thresh_atom = p.thresh[0];
  *thresh_mole = p.thresh[1];
  *ovlpcut = p.ovlpcut;
  *drctcut = p.drctcut;
  *dependcut = p.dependcut;
  *optstep = p.optstep;
}
