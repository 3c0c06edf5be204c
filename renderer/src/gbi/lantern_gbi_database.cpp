/*
 * Lists the known microcode variants and the segment digests by which a loaded one is recognised.
 * Each variant is a constant with a display name, a decoder family and flags; the two tables below
 * lead from a digest of the text or data segment to pointers to these constants. A text segment
 * can belong to more than one variant, and then the data segment decides. Since the tables hold
 * addresses, the constants must outlive them, which their static lifetime ensures.
 */
#include "lantern/gbi/lantern_gbi_database.hpp"

namespace Lantern {

// The values go by position: display name, decoder family, four flags, then one more flag. Among
// the four, the first is set for the LX, FLX and LP names, the second for NoN, the third for Rej
// and the fourth for two of the H versions. Nothing checks a flag against the name, so a new entry
// must get both right by hand.
const GBIInfo F3DEX2_FIFO_2_03 = {"F3DEX2.fifo 2.03", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
// LX and Rej together set the first and third flags. The family is still F3DEX2, so the flags
// carry the whole difference from the plain variant to the decoder.
const GBIInfo F3DLX2_FIFO_2_03_REJ = {"F3DLX2.fifo 2.03.Rej", GBIUCode::F3DEX2, {1, 0, 1, 0}, false};
// Has segments in both tables although its family is Unsupported, so it can still be told apart by
// name from a microcode that is not known at all.
const GBIInfo F3DFLX2_FIFO_2_03F_REJ = {"F3DFLX2.fifo 2.03F.ReJ", GBIUCode::Unsupported, {1, 0, 1, 0}, false};
const GBIInfo F3DEX2_FIFO_2_04 = {"F3DEX2.fifo 2.04", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
// Same family and text length as 2.04 but with the fourth flag set, so taking one for the other
// would lose that flag. Only the digests separate them.
const GBIInfo F3DEX2_FIFO_2_04H = {"F3DEX2.fifo 2.04H", GBIUCode::F3DEX2, {0, 0, 0, 1}, false};
const GBIInfo F3DEX2_FIFO_2_05 = {"F3DEX2.fifo 2.05", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
// Rej without LX sets the third flag alone. This variant and 2.06.Rej have one text segment in
// common, so that table entry names both; their data digests differ and settle which of the two is
// loaded.
const GBIInfo F3DEX2_FIFO_2_05_REJ = {"F3DEX2.fifo 2.05.Rej", GBIUCode::F3DEX2, {0, 0, 1, 0}, false};
const GBIInfo F3DEX2_FIFO_2_06_REJ = {"F3DEX2.fifo 2.06.Rej", GBIUCode::F3DEX2, {0, 0, 1, 0}, false};
// Shares its text segment with F3DLX2 2.06.Rej in the same way. Family and flags agree too, so a
// wrong pick between these two would change only the reported name.
const GBIInfo F3DLX2_FIFO_2_05_REJ = {"F3DLX2.fifo 2.05.Rej", GBIUCode::F3DEX2, {1, 0, 1, 0}, false};
const GBIInfo F3DLX2_FIFO_2_06_REJ = {"F3DLX2.fifo 2.06.Rej", GBIUCode::F3DEX2, {1, 0, 1, 0}, false};
// Unsupported with all flags clear. Its text length of 0x1188 is the one the fifo Rej variants
// have, so length alone does not identify it.
const GBIInfo F3DAM2_FIFO_2_05 = {"F3DAM2.fifo 2.05", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo F3DEX2_FIFO_2_06 = {"F3DEX2.fifo 2.06", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
const GBIInfo F3DEX2_FIFO_2_07 = {"F3DEX2.fifo 2.07", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
const GBIInfo F3DEX2_FIFO_2_08 = {"F3DEX2.fifo 2.08", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
const GBIInfo F3DEX2_FIFO_2_08_REJ = {"F3DEX2.fifo 2.08.Rej", GBIUCode::F3DEX2, {0, 0, 1, 0}, false};
const GBIInfo F3DLX2_FIFO_2_08_REJ = {"F3DLX2.fifo 2.08.Rej", GBIUCode::F3DEX2, {1, 0, 1, 0}, false};
// Carries the 2.08 version number but is kept apart from the plain 2.08, which has a supported
// family. The version text is therefore not enough to choose a decoder.
const GBIInfo F3DEX2_FIFO_2_08_CRUISN = {
    "F3DEX2.fifo 2.08 (Cruis'n Exotica)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
// One of three entries with the last flag set. Its text segment is longer than that of the plain
// 2.08, 0x1630 against 0x1390, while both data segments are 0x420.
const GBIInfo F3DEX2_FIFO_2_08_PL = {"F3DEX2.fifo 2.08 (POSLIGHT)", GBIUCode::F3DEX2, {0, 0, 0, 0}, true};
// The xbus variants have the same family and flags as fifo ones of their version. They need
// entries of their own because their segments, and so their digests, differ: the text is 0x13A0
// long here and 0x1390 for fifo 2.05.
const GBIInfo F3DEX2_XBUS_2_05 = {"F3DEX2.xbus 2.05", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
const GBIInfo F3DEX2_XBUS_2_07 = {"F3DEX2.xbus 2.07", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
const GBIInfo F3DLX2_XBUS_2_07_REJ = {"F3DLX2.xbus 2.07.Rej", GBIUCode::F3DEX2, {1, 0, 1, 0}, false};
const GBIInfo F3DEX2_XBUS_2_08 = {"F3DEX2.xbus 2.08", GBIUCode::F3DEX2, {0, 0, 0, 0}, false};
const GBIInfo F3DLX2_XBUS_2_08_REJ = {"F3DLX2.xbus 2.08.Rej", GBIUCode::F3DEX2, {1, 0, 1, 0}, false};
// NoN sets the second flag and changes nothing else, so this entry differs from the plain 2.03 in
// one value besides its name.
const GBIInfo F3DEX2_NON_FIFO_2_03 = {"F3DEX2.NoN.fifo 2.03", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
const GBIInfo F3DEX2_NON_FIFO_2_04 = {"F3DEX2.NoN.fifo 2.04", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
const GBIInfo F3DEX2_NON_FIFO_2_05 = {"F3DEX2.NoN.fifo 2.05", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
// The same version as the entry above, with the same flags, but Unsupported; the digests keep it
// from being decoded as the ordinary 2.05.
const GBIInfo F3DEX2_NON_FIFO_ACCLAIM = {"F3DEX2.NoN.fifo 2.05 (Acclaim)", GBIUCode::Unsupported, {0, 1, 0, 0}, false};
const GBIInfo F3DEX2_NON_FIFO_2_06 = {"F3DEX2.NoN.fifo 2.06", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
const GBIInfo F3DEX2_NON_FIFO_2_07 = {"F3DEX2.NoN.fifo 2.07", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
const GBIInfo F3DEX2_NON_FIFO_2_08 = {"F3DEX2.NoN.fifo 2.08", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
// Combines the second and fourth flags, the only entry to do so.
const GBIInfo F3DEX2_NON_FIFO_2_08H = {"F3DEX2.NoN.fifo 2.08H", GBIUCode::F3DEX2, {0, 1, 0, 1}, false};
const GBIInfo F3DEX2_NON_XBUS_2_06 = {"F3DEX2.NoN.xbus 2.06", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
const GBIInfo F3DEX2_NON_XBUS_2_08 = {"F3DEX2.NoN.xbus 2.08", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
// F3DZEX2 is a family of its own, not a flagged F3DEX2. The fourth flag is clear here although the
// version ends in H, so the letter alone does not decide it.
const GBIInfo F3DZEX2_NON_FIFO_2_06H = {"F3DZEX2.NoN.fifo 2.06H", GBIUCode::F3DZEX2, {0, 1, 0, 0}, false};
// This and 2.08J set the last flag, as the POSLIGHT variant does, and their text segments have its
// length of 0x1630. The 2.06H entry has neither.
const GBIInfo F3DZEX2_NON_FIFO_2_08I = {"F3DZEX2.NoN.fifo 2.08I", GBIUCode::F3DZEX2, {0, 1, 0, 0}, true};
const GBIInfo F3DZEX2_NON_FIFO_2_08J = {"F3DZEX2.NoN.fifo 2.08J", GBIUCode::F3DZEX2, {0, 1, 0, 0}, true};
// The L3DEX2 entries are the last ones with digests in the tables.
const GBIInfo L3DEX2_FIFO_2_05 = {"L3DEX2.fifo 2.05", GBIUCode::L3DEX2, {0, 0, 0, 0}, false};
const GBIInfo L3DEX2_FIFO_ACCLAIM = {"L3DEX2.fifo 2.05 (Acclaim)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo L3DEX2_FIFO_2_08 = {"L3DEX2.fifo 2.08", GBIUCode::L3DEX2, {0, 0, 0, 0}, false};
// No entry from here to the end of the list appears in a segment table. To make one detectable,
// add its text and data digests below; the constant itself needs no change.
const GBIInfo F3D_SDK_E = {"2.0D, 04-01-96 (F3D SDK 2.0E)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_SDK_F = {"2.0D, 04-01-96 (F3D SDK 2.0F)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_SDK_UNKNOWN_G = {"2.0G, 09-30-96 (F3D SDK Unknown)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_SDK_UNKNOWN_H = {"2.0H, 02-12-97 (F3D SDK Unknown)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_FIFO_SDK_E = {"2.0D, 04-01-96 (F3D.fifo SDK 2.0E)", GBIUCode::F3D, {0, 0, 0, 0}, false};
// The NoN entries of the F3D family set the second flag, as those of F3DEX2 do.
const GBIInfo F3D_NON_SDK_E = {"2.0D, 04-01-96 (F3D.NoN SDK 2.0E)", GBIUCode::F3D, {0, 1, 0, 0}, false};
const GBIInfo F3D_NON_SDK_UNKNOWN_G = {"2.0G, 09-30-96 (F3D.NoN SDK Unknown)", GBIUCode::F3D, {0, 1, 0, 0}, false};
const GBIInfo F3D_NON_FIFO_SDK_E = {"2.0D, 04-01-96 (F3D.NoN.fifo SDK 2.0E)", GBIUCode::F3D, {0, 1, 0, 0}, false};
const GBIInfo F3D_BC = {"2.0D, 04-01-96 (F3D Blast Corps)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_SM64 = {"2.0D, 04-01-96 (F3D.fifo SM64)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_SM64_FINAL = {"2.0H, 02-12-97 (F3D.fifo SM64 SH/iQue)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_FIFO_SDK_F = {"2.0D, 04-01-96 (F3D.fifo SDK 2.0F)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_FB = {"2.0G, 09-30-96 (F3D Freaky Boy Proto)", GBIUCode::F3D, {0, 0, 0, 0}, false};
const GBIInfo F3D_WAYNE = {"2.0D, 04-01-96 (F3D WG 3D Hockey)", GBIUCode::F3D, {0, 0, 0, 0}, false};
// This entry and the next two each have a family of their own, so they do not share the decoder
// setup of the other F3D variants although their flags are all clear.
const GBIInfo F3D_GOLDEN = {"SW Version: 2.0G, 09-30-96 (GE007)", GBIUCode::F3DGOLDEN, {0, 0, 0, 0}, false};
const GBIInfo F3D_PD = {"SW Version: Unknown (PD)", GBIUCode::F3DPD, {0, 0, 0, 0}, false};
const GBIInfo F3D_WAVE = {"SW Version: 2.0D, 04-01-96 (Wave Race)", GBIUCode::F3DWAVE, {0, 0, 0, 0}, false};
const GBIInfo F3DEX_0_95 = {"F3DEX 0.95", GBIUCode::F3DEX, {0, 0, 0, 0}, false};
// LX sets the first flag in the F3DEX family as well; without Rej the third stays clear.
const GBIInfo F3DLX_0_95 = {"F3DLX 0.95", GBIUCode::F3DEX, {1, 0, 0, 0}, false};
const GBIInfo F3DEX_0_96 = {"F3DEX 0.96", GBIUCode::F3DEX, {0, 0, 0, 0}, false};
const GBIInfo F3DEX_1_00 = {"F3DEX 1.00", GBIUCode::F3DEX, {0, 0, 0, 0}, false};
// LP gets the same flags as LX, so LP and LX Rej variants of this family look alike to a decoder
// that goes by family and flags.
const GBIInfo F3DLP_0_96_REJ = {"F3DLP 0.96.Rej", GBIUCode::F3DEX, {1, 0, 1, 0}, false};
const GBIInfo F3DEX_1_21 = {"F3DEX 1.21", GBIUCode::F3DEX, {0, 0, 0, 0}, false};
// Shares its version with a plain entry further down. The note in the display name is what
// distinguishes the two in a report, as family and flags are equal.
const GBIInfo F3DEX_1_23_A = {"F3DEX 1.23 (Variant)", GBIUCode::F3DEX, {0, 0, 0, 0}, false};
const GBIInfo F3DEX_1_21_A = {"F3DEX 1.21 (Variant)", GBIUCode::F3DEX, {0, 0, 0, 0}, false};
const GBIInfo F3DLX_1_21 = {"F3DLX 1.21", GBIUCode::F3DEX, {1, 0, 0, 0}, false};
const GBIInfo F3DLX_1_23_A = {"F3DLX 1.23 (Variant)", GBIUCode::F3DEX, {1, 0, 0, 0}, false};
const GBIInfo F3DLX_1_21_REJ = {"F3DLX 1.21.Rej", GBIUCode::F3DEX, {1, 0, 1, 0}, false};
const GBIInfo F3DLP_1_21_REJ = {"F3DLP 1.21.Rej", GBIUCode::F3DEX, {1, 0, 1, 0}, false};
const GBIInfo F3DLX_1_22 = {"F3DLX 1.22", GBIUCode::F3DEX, {1, 0, 0, 0}, false};
const GBIInfo F3DEX_1_23 = {"F3DEX 1.23", GBIUCode::F3DEX, {0, 0, 0, 0}, false};
const GBIInfo F3DLX_1_23 = {"F3DLX 1.23", GBIUCode::F3DEX, {1, 0, 0, 0}, false};
const GBIInfo F3DLX_1_23_REJ = {"F3DLX 1.23.Rej", GBIUCode::F3DEX, {1, 0, 1, 0}, false};
const GBIInfo F3DLX_1_23_REJ_A = {"F3DLX 1.23.Rej (Variant)", GBIUCode::F3DEX, {1, 0, 1, 0}, false};
const GBIInfo F3DLP_1_23_REJ = {"F3DLP 1.23.Rej", GBIUCode::F3DEX, {1, 0, 1, 0}, false};
const GBIInfo F3DEX_NON_0_96 = {"F3DEX.NoN 0.96", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
const GBIInfo F3DEX_NON_1_00 = {"F3DEX.NoN 1.00", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
// LX and NoN together set the first two flags.
const GBIInfo F3DLX_NON_1_00 = {"F3DLX.NoN 1.00", GBIUCode::F3DEX, {1, 1, 0, 0}, false};
const GBIInfo F3DEX_NON_1_21 = {"F3DEX.NoN 1.21", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
const GBIInfo F3DEX_NON_1_22 = {"F3DEX.NoN 1.22", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
const GBIInfo F3DEX_NON_1_23_A = {"F3DEX.NoN 1.23 (Variant)", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
const GBIInfo F3DEX_NON_1_21_A = {"F3DEX.NoN 1.21 (Variant)", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
const GBIInfo F3DLX_NON_1_21 = {"F3DLX.NoN 1.21", GBIUCode::F3DEX, {1, 1, 0, 0}, false};
const GBIInfo F3DLX_NON_1_23_A = {"F3DLX.NoN 1.23 (Variant)", GBIUCode::F3DEX, {1, 1, 0, 0}, false};
const GBIInfo F3DEX_NON_1_22_A = {"F3DEX.NoN 1.22 (Variant)", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
const GBIInfo F3DEX_NON_1_23 = {"F3DEX.NoN 1.23", GBIUCode::F3DEX, {0, 1, 0, 0}, false};
const GBIInfo F3DLX_NON_1_23 = {"F3DLX.NoN 1.23", GBIUCode::F3DEX, {1, 1, 0, 0}, false};
// S2DEX and S2DEX2 are separate families, for the 1.x and 2.x versions. No flag is set in either,
// so within a family the entries differ by name alone.
const GBIInfo S2DEX_1_03 = {"S2DEX 1.03", GBIUCode::S2DEX, {0, 0, 0, 0}, false};
const GBIInfo S2DEX_1_05 = {"S2DEX 1.05", GBIUCode::S2DEX, {0, 0, 0, 0}, false};
const GBIInfo S2DEX_1_06 = {"S2DEX 1.06", GBIUCode::S2DEX, {0, 0, 0, 0}, false};
const GBIInfo S2DEX_1_07 = {"S2DEX 1.07", GBIUCode::S2DEX, {0, 0, 0, 0}, false};
const GBIInfo S2DEX2_FIFO_2_04 = {"S2DEX2.fifo 2.04", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
const GBIInfo S2DEX2_FIFO_2_05 = {"S2DEX2.fifo 2.05", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
const GBIInfo S2DEX2_FIFO_2_06 = {"S2DEX2.fifo 2.06", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
const GBIInfo S2DEX2_FIFO_2_07 = {"S2DEX2.fifo 2.07", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
// Equal to the plain 2.05 in family and flags; only the name tells them apart.
const GBIInfo S2DEX2_FIFO_2_05_SAFE = {"S2DEX2.fifo 2.05 [Safe]", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
const GBIInfo S2DEX2_FIFO_2_08 = {"S2DEX2.fifo 2.08", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
const GBIInfo S2DEX2_XBUS_2_06 = {"S2DEX2.xbus 2.06", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
const GBIInfo S2DEX2_XBUS_2_08 = {"S2DEX2.xbus 2.08", GBIUCode::S2DEX2, {0, 0, 0, 0}, false};
// Unsupported, unlike the other F3D.NoN entries above, so the family cannot be read off the name.
// The second flag is set all the same.
const GBIInfo F3D_NON_SDK_UNKNOWN_D = {
    "2.0D, 04-01-96 (F3D.NoN SDK Unknown)", GBIUCode::Unsupported, {0, 1, 0, 0}, false};
const GBIInfo F3DTEXA_1_23 = {"F3DTEX/A 1.23", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
// The S2D entries begin with the same version text as some F3D entries, so that text does not even
// tell a 2D microcode from a 3D one.
const GBIInfo S2D = {"2.0H, 02-12-97 (S2D)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo S2D_A = {"2.0H, 02-12-97 (S2D Variant)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo S2D_FIFO = {"2.0H, 02-12-97 (S2D.fifo)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo S2D_FIFO_A = {"2.0H, 02-12-97 (S2D.fifo Variant)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo L3D_BC = {"2.0D, 04-01-96 (L3D Blast Corps)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
// The 1.x versions of L3DEX are Unsupported, while L3DEX2 has a decoder family.
const GBIInfo L3DEX_1_00 = {"L3DEX 1.00", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo L3DEX_1_21 = {"L3DEX 1.21", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo L3DEX_1_23_A = {"L3DEX 1.23 (Variant)", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo L3DEX_1_23 = {"L3DEX 1.23", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
const GBIInfo ZSORTP_0_33 = {"ZSortp 0.33", GBIUCode::Unsupported, {0, 0, 0, 0}, false};

// Segments of the variants whose images were measured. The hashes are the
// XXH3-64 digests (seed 0) of the segment bytes as they lie in console memory,
// 32-bit words in host order. Variants without a measured segment are known
// by name only and are never detected.
std::vector<GBISegment> textSegments = {
    {0x1370, 0xB15C4DE0C3534F47ull, {&F3DEX2_FIFO_2_03}},
    {0x1188, 0x4AEEB7B9E57E2D2Eull, {&F3DLX2_FIFO_2_03_REJ}},
    {0x1188, 0x2E8975DFB266FFA1ull, {&F3DFLX2_FIFO_2_03F_REJ}},
    {0x1390, 0xF2931E7E69049A7Aull, {&F3DEX2_FIFO_2_04}},
    {0x1390, 0x15C2462591E78D2Bull, {&F3DEX2_FIFO_2_04H}},
    {0x1390, 0xBA192DFA28437D3Dull, {&F3DEX2_FIFO_2_05}},
    {0x1188, 0x462D273E7C98CAC7ull, {&F3DEX2_FIFO_2_05_REJ, &F3DEX2_FIFO_2_06_REJ}},
    {0x1188, 0x87A4C67F1885E875ull, {&F3DLX2_FIFO_2_05_REJ, &F3DLX2_FIFO_2_06_REJ}},
    {0x1188, 0x6F800A00CF591778ull, {&F3DAM2_FIFO_2_05}},
    {0x1390, 0x0B8FE363267ADCB4ull, {&F3DEX2_FIFO_2_06}},
    {0x1390, 0x8C1C9814E75E1B4Bull, {&F3DEX2_FIFO_2_07}},
    {0x1390, 0xCF55FAE288BFE48Dull, {&F3DEX2_FIFO_2_08}},
    {0x1188, 0xB9FBB8E71F72B596ull, {&F3DEX2_FIFO_2_08_REJ}},
    {0x1188, 0x5235C026EC14B4FBull, {&F3DLX2_FIFO_2_08_REJ}},
    {0x1378, 0xC2AE06B691610132ull, {&F3DEX2_FIFO_2_08_CRUISN}},
    {0x1630, 0x4588323F6F7E7720ull, {&F3DEX2_FIFO_2_08_PL}},
    {0x13A0, 0xD734CFD78F6CCD45ull, {&F3DEX2_XBUS_2_05}},
    {0x13A0, 0x0A4F40D3A58CB674ull, {&F3DEX2_XBUS_2_07}},
    {0x1198, 0x3B23DFF75831391Cull, {&F3DLX2_XBUS_2_07_REJ}},
    {0x13A0, 0xA7B96A2FC8C94E60ull, {&F3DEX2_XBUS_2_08}},
    {0x1198, 0xD5E0AABE069BA75Cull, {&F3DLX2_XBUS_2_08_REJ}},
    {0x1370, 0xCFCF197526613F82ull, {&F3DEX2_NON_FIFO_2_03}},
    {0x1390, 0xDF624201BC21895Eull, {&F3DEX2_NON_FIFO_2_04}},
    {0x1390, 0x0856C0CA45B9ABC4ull, {&F3DEX2_NON_FIFO_2_05}},
    {0x1390, 0x07287E3B3682EFBBull, {&F3DEX2_NON_FIFO_ACCLAIM}},
    {0x1390, 0x150739719E00ADD0ull, {&F3DEX2_NON_FIFO_2_06}},
    {0x1390, 0xA4686FA3C97AD3CCull, {&F3DEX2_NON_FIFO_2_07}},
    {0x1390, 0x4C12DAE0534D7135ull, {&F3DEX2_NON_FIFO_2_08}},
    {0x1390, 0x35D374BE816BC7DAull, {&F3DEX2_NON_FIFO_2_08H}},
    {0x13A0, 0xBA58701614D1A902ull, {&F3DEX2_NON_XBUS_2_06}},
    {0x13A0, 0x9BF34794D785E01Bull, {&F3DEX2_NON_XBUS_2_08}},
    {0x1390, 0x1A24186AD41D2568ull, {&F3DZEX2_NON_FIFO_2_06H}},
    {0x1630, 0xF5EE0949F308CFE3ull, {&F3DZEX2_NON_FIFO_2_08I}},
    {0x1630, 0x7502444D3DDBD4BFull, {&F3DZEX2_NON_FIFO_2_08J}},
    {0x1190, 0xA2F9906594260FD4ull, {&L3DEX2_FIFO_2_05}},
    {0x1190, 0x019210E4F59B27C1ull, {&L3DEX2_FIFO_ACCLAIM}},
    {0x1190, 0x60B6BA671EE6F1F6ull, {&L3DEX2_FIFO_2_08}},
};

// Has one entry for each measured variant, 39 in all, against 37 in the text table, where two
// entries name a pair. For the shared Rej text of 2.05 and 2.06, the digest ending in D300 means
// 2.05 and the one ending in 1982 means 2.06. A new variant needs an entry in both tables.
std::vector<GBISegment> dataSegments = {
    {0x420, 0x3BF767E62B44ABC6ull, {&F3DEX2_FIFO_2_03}},
    {0x410, 0xE967951D7760E73Cull, {&F3DLX2_FIFO_2_03_REJ}},
    {0x3B0, 0x33FF4026CF6458F5ull, {&F3DFLX2_FIFO_2_03F_REJ}},
    {0x420, 0xB2C65790C7A8D338ull, {&F3DEX2_FIFO_2_04}},
    {0x420, 0x4484B6D3398C3B6Cull, {&F3DEX2_FIFO_2_04H}},
    {0x420, 0xF71B0A57D680F2B3ull, {&F3DEX2_FIFO_2_05}},
    {0x410, 0x9AB5B5144A3BD300ull, {&F3DEX2_FIFO_2_05_REJ}},
    {0x410, 0xD3135F48A08C1982ull, {&F3DEX2_FIFO_2_06_REJ}},
    {0x410, 0x7BF113F398B8301Cull, {&F3DLX2_FIFO_2_05_REJ}},
    {0x410, 0x47BA278DD7DB79EBull, {&F3DLX2_FIFO_2_06_REJ}},
    {0x430, 0xD7D5F81345FC5310ull, {&F3DAM2_FIFO_2_05}},
    {0x420, 0xD4619CEDD1213E15ull, {&F3DEX2_FIFO_2_06}},
    {0x420, 0xF8649121FAB40A06ull, {&F3DEX2_FIFO_2_07}},
    {0x420, 0x3D4CAB9C82AD3772ull, {&F3DEX2_FIFO_2_08}},
    {0x410, 0x14F9D11C0F58AFB5ull, {&F3DEX2_FIFO_2_08_REJ}},
    {0x410, 0x25A00931C3C2A573ull, {&F3DLX2_FIFO_2_08_REJ}},
    {0x420, 0xD381B0139965EE5Cull, {&F3DEX2_FIFO_2_08_CRUISN}},
    {0x420, 0xB411ADC06FAA9D83ull, {&F3DEX2_FIFO_2_08_PL}},
    {0x420, 0x58BA836DE5C3B968ull, {&F3DEX2_XBUS_2_05}},
    {0x420, 0x1D0B2B02F7C09D84ull, {&F3DEX2_XBUS_2_07}},
    {0x410, 0xCE0DAA8259433956ull, {&F3DLX2_XBUS_2_07_REJ}},
    {0x420, 0x5FB335C8CDF86F48ull, {&F3DEX2_XBUS_2_08}},
    {0x410, 0x2869DC3116DEA560ull, {&F3DLX2_XBUS_2_08_REJ}},
    {0x420, 0x38FF0FE9D7CFBD34ull, {&F3DEX2_NON_FIFO_2_03}},
    {0x420, 0x2E3B70A49807BF89ull, {&F3DEX2_NON_FIFO_2_04}},
    {0x420, 0xE57A61CA7770A4EAull, {&F3DEX2_NON_FIFO_2_05}},
    {0x420, 0xD62BDC3A200CBB35ull, {&F3DEX2_NON_FIFO_ACCLAIM}},
    {0x420, 0xD415349186DC365Cull, {&F3DEX2_NON_FIFO_2_06}},
    {0x420, 0x806BEAF49F944E89ull, {&F3DEX2_NON_FIFO_2_07}},
    {0x420, 0x3BE3FAD9073FEB78ull, {&F3DEX2_NON_FIFO_2_08}},
    {0x420, 0xE762274AB4B747CDull, {&F3DEX2_NON_FIFO_2_08H}},
    {0x420, 0x3E29DC0570E8B835ull, {&F3DEX2_NON_XBUS_2_06}},
    {0x420, 0x8309F513B20C9040ull, {&F3DEX2_NON_XBUS_2_08}},
    {0x420, 0xE3E5C20BC750105Eull, {&F3DZEX2_NON_FIFO_2_06H}},
    {0x420, 0x002D7FA254ABD8E7ull, {&F3DZEX2_NON_FIFO_2_08I}},
    {0x420, 0x6069A2803CB39E66ull, {&F3DZEX2_NON_FIFO_2_08J}},
    {0x3F0, 0x58F659DEBA493C69ull, {&L3DEX2_FIFO_2_05}},
    {0x3F0, 0x772E4F4BD7F82DEFull, {&L3DEX2_FIFO_ACCLAIM}},
    {0x3F0, 0xE261C98A63863DB4ull, {&L3DEX2_FIFO_2_08}},
};

// Starts false because the tables are written in the order of the variants, not by length or
// digest: the data lengths begin 0x420, 0x410, 0x3B0, 0x420. One flag covers both tables, so it
// may become true only when both are sorted, and an entry added after that would break the order.
bool textAndDataSegmentsSorted = false;

} // namespace Lantern
