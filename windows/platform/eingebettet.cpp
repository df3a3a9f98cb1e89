#include "eingebettet.h"

#include <QResource>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace eingebettet {

namespace {

struct Bereich {
    std::uintptr_t von = 0;
    std::uintptr_t bis = 0;
};

// Text relocations write into a file's read-only segments; such a file's pages are not all its own bytes.
bool schreibtInsLesbare(const dl_phdr_info* info)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_DYNAMIC)
            continue;
        // The loader tells where a file lies only as a number.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        for (const auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + p.p_vaddr); d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)))
                return true;
        }
    }
    return false;
}

// The read-only segment of a loaded file that holds [von, bis), in whole pages; empty when there
// is none. Its pages are the file's own bytes, never written: the loader relocates writable
// segments only.
Bereich lesbarerTeil(Bereich bytes)
{
    struct Suche {
        Bereich bytes;
        std::uintptr_t seite;
        Bereich gefunden;
    } suche{bytes, static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* daten) {
            auto* s = static_cast<Suche*>(daten);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                const std::uintptr_t anfang = info->dlpi_addr + p.p_vaddr;
                const std::uintptr_t ende = anfang + p.p_memsz;
                if (p.p_type != PT_LOAD || s->bytes.von < anfang || s->bytes.bis > ende)
                    continue;
                if (!(p.p_flags & PF_W) && p.p_filesz == p.p_memsz && !schreibtInsLesbare(info)) {
                    // A page shared with the neighbouring segment is left alone.
                    s->gefunden = {(anfang + s->seite - 1) & ~(s->seite - 1), ende & ~(s->seite - 1)};
                }
                return 1;
            }
            return 0;
        },
        &suche);
    return suche.gefunden;
}

} // namespace

void seitenAbgeben(const void* anfang, qint64 laenge)
{
    if (!anfang || laenge <= 0)
        return;
    const auto von = reinterpret_cast<std::uintptr_t>(anfang);
    const Bereich teil = lesbarerTeil({von, von + static_cast<std::uintptr_t>(laenge)});
    // Whole pages around the bytes, reckoned as numbers, since they reach past the object.
    if (teil.von < teil.bis)
        madvise(reinterpret_cast<void*>(teil.von), teil.bis - teil.von, MADV_DONTNEED); // NOLINT(performance-no-int-to-ptr)
}

void abgeben(const QString& pfad)
{
    const QResource r(pfad);
    if (r.isValid() && r.compressionAlgorithm() == QResource::NoCompression)
        seitenAbgeben(r.data(), r.size());
}

} // namespace eingebettet
