// The real-time play engine: SS_Play, SS_Abort and SS_CDDA, and the CD-sector
// step that moves both streams on by one sector, 75 times per second of guest
// time.
//
// A play sorts the sectors of an interleaved real-time file into the guest's
// play control lists (PCLs) and sends selected audio straight to the audio
// decoder. The guest describes it with a play control block (PCB); the engine
// reads and writes these CD-RTOS records in guest memory, field by field at
// the offsets below, and tells the player about progress through signals.
#include <cstdio>
#include <cstring>

#include "host/log.h"
#include "runtime/cpu/cpu_state.h"
#include "runtime/cpu/translation.h"
#include "runtime/devices/audio.h"
#include "runtime/devices/cdfm.h"
#include "runtime/devices/disc_fs.h"
#include "runtime/devices/disc_image.h"
#include "runtime/os9/errors.h"
#include "runtime/os9/os9.h"

namespace {

// PlayControlBlock fields (offsets from the block's address).
constexpr u32 PCB_STATUS = 0;      // byte: bit 0 finished, bit 7 error
constexpr u32 PCB_SUBMODE = 1;     // byte: submode of the last selected sector
constexpr u32 PCB_SIGNAL = 2;      // u16: sent at EOR, trigger and the end
constexpr u32 PCB_RECORDS = 4;     // u32: records still to play
constexpr u32 PCB_CHANNELS = 8;    // u32: bit c selects channel c
constexpr u32 PCB_AUDIO_MASK = 12; // u16: bit c sends audio of channel c to the decoder
constexpr u32 PCB_VIDEO_CIL = 14;  // u32: ChannelIndexList addresses, 0 for none
constexpr u32 PCB_AUDIO_CIL = 18;
constexpr u32 PCB_DATA_CIL = 22;

// PlayControlList fields.
constexpr u32 PCL_CONTROL = 0;  // byte: bit 0 full
constexpr u32 PCL_SUBMODE = 2;  // byte
constexpr u32 PCL_CODING = 3;   // byte
constexpr u32 PCL_SIGNAL = 4;   // u16: sent when the list fills
constexpr u32 PCL_NEXT = 6;     // u32: the channel's list after this one
constexpr u32 PCL_BUFFER = 10;  // u32: 0 takes no data
constexpr u32 PCL_SIZE = 14;    // u32: buffer size in sectors
constexpr u32 PCL_FILLED = 24;  // u32: bytes filled

// SmStatusBlock as SS_CDDA uses it.
constexpr u32 SMSB_STATUS = 0;  // byte 0, bit 0 set at the stream's end
constexpr u32 SMSB_SIGNAL = 2;  // u16

// Raw sector fields (the subheader's first copy) and submode bits.
constexpr u32 SECTOR_FILE_NUMBER = 16;
constexpr u32 SECTOR_CHANNEL = 17;
constexpr u32 SECTOR_SUBMODE = 18;
constexpr u32 SECTOR_CODING = 19;
constexpr u32 SECTOR_PAYLOAD = 24;
constexpr u8 SM_EOR = 0x01;
constexpr u8 SM_VIDEO = 0x02;
constexpr u8 SM_AUDIO = 0x04;
constexpr u8 SM_DATA = 0x08;
constexpr u8 SM_TRIGGER = 0x10;
constexpr u8 SM_FORM2 = 0x20;
constexpr u8 SM_EOF = 0x80;

constexpr u32 PAYLOAD_FORM1 = 2048;
constexpr u32 PAYLOAD_FORM2 = 2324;
constexpr u32 PAYLOAD_FORM2_AUDIO = 2304;  // 18 sound groups of 128 bytes

constexpr u32 PLAY_OVERRUN = 244;  // OS-9 error of a sector for a list still full

// The busy log's stack trace: return addresses among the first 40 words.
constexpr u32 TRACE_WORDS = 40;
constexpr size_t TRACE_TEXT_MAX = 200;

u32 payload_size(u8 submode) {
    if (!(submode & SM_FORM2)) return PAYLOAD_FORM1;
    return (submode & SM_AUDIO) ? PAYLOAD_FORM2_AUDIO : PAYLOAD_FORM2;
}

void send_signal(u32 pid, u32 signal) {
    if (signal) os9_queue_signal(pid, signal);
}

// The even values on the guest stack that lie in the translated code: the
// likely return addresses of whoever started the play.
void stack_trace(char* text, size_t room) {
    size_t len = 0;
    text[0] = 0;
    for (u32 k = 0; k < TRACE_WORDS && len < TRACE_TEXT_MAX; k++) {
        const u32 value = mem_read32(g_cpu.a[7] + 2 * k);
        if ((value & 1) || !cpu_in_translated_range(value)) continue;
        const int n = std::snprintf(text + len, room - len, " %06x", value);
        if (n < 0 || size_t(n) >= room - len) break;
        len += size_t(n);
    }
}

void log_lists(const char* kind, u32 cil, u32 channels) {
    if (!cil) return;
    for (u32 j = 0; j < channels; j++) {
        const u32 pcl = mem_read32(cil + 4 * j) & GUEST_ADDR_MASK;
        if (!pcl) continue;
        log_print(LOG_TRACE, "  %s cil %06x chan %d -> pcl %06x ctrl %02x buf %06x sz %u cnt %u nxt %06x sig %u", kind,
                  cil & GUEST_ADDR_MASK, int(j), pcl, mem_read8(pcl + PCL_CONTROL),
                  mem_read32(pcl + PCL_BUFFER) & GUEST_ADDR_MASK, mem_read32(pcl + PCL_SIZE),
                  mem_read32(pcl + PCL_FILLED), mem_read32(pcl + PCL_NEXT) & GUEST_ADDR_MASK,
                  mem_read16(pcl + PCL_SIGNAL));
    }
}

// Reads sector `index` of the stream's file, moves the file's position past it.
void read_stream_sector(u32 handle, u32* next_sector, u8* sector) {
    const DiscFileEntry* file = cdfm_file(handle);
    disc_read_sector(file->lsn + *next_sector, sector);
    *next_sector += 1;
    cdfm_seek(handle, *next_sector * CDFM_SECTOR_DATA);
}

void cdda_step() {
    CddaStreamState& cd = g_cdfm.cdda;
    if (cd.next_sector < cd.end_sector) {
        u8 sector[DISC_SECTOR_SIZE];
        read_stream_sector(cd.handle, &cd.next_sector, sector);
        audio_cdda_sector(sector);
        return;
    }
    cd.active = 0;
    if (cd.status_block) {
        mem_write8(cd.status_block + SMSB_STATUS, mem_read8(cd.status_block + SMSB_STATUS) | 1);
        send_signal(cd.pid, mem_read16(cd.status_block + SMSB_SIGNAL));
    }
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "CD-DA play finished");
}

void play_sector() {
    CdPlayState& play = g_cdfm.play;
    if (play.next_sector >= play.end_sector) {
        cdfm_play_finish(0);
        return;
    }
    const u32 index = play.next_sector;
    u8 sector[DISC_SECTOR_SIZE];
    read_stream_sector(play.handle, &play.next_sector, sector);
    const u8 file_number = sector[SECTOR_FILE_NUMBER];
    const u32 channel = sector[SECTOR_CHANNEL] & 0x1F;
    const u8 submode = sector[SECTOR_SUBMODE];
    const u8 coding = sector[SECTOR_CODING];
    if (g_log_level >= LOG_TRACE_DETAIL)
        log_print(LOG_TRACE, "  sector %u fn %u ch %u sm %02x ci %02x", index, file_number, channel, submode, coding);

    // Sectors of the other files interleaved with this one are not ours at all.
    if (file_number != cdfm_file(play.handle)->file_number) return;
    const u32 pcb = play.pcb;
    if (!((mem_read32(pcb + PCB_CHANNELS) >> channel) & 1)) {
        if (submode & SM_EOF) cdfm_play_finish(0);
        return;
    }

    mem_write8(pcb + PCB_STATUS, mem_read8(pcb + PCB_STATUS) & 1);
    mem_write8(pcb + PCB_SUBMODE, submode);

    if (submode & (SM_VIDEO | SM_AUDIO | SM_DATA)) {
        const bool audio = submode & SM_AUDIO;
        if (audio && channel < 16 && ((mem_read16(pcb + PCB_AUDIO_MASK) >> channel) & 1)) {
            audio_xa_sector(sector);
        } else {
            const u32 cil = mem_read32(pcb + ((submode & SM_VIDEO) ? PCB_VIDEO_CIL
                                              : audio              ? PCB_AUDIO_CIL
                                                                   : PCB_DATA_CIL)) &
                            GUEST_ADDR_MASK;
            if (cil && !(audio && channel >= 16)) {
                cdfm_deliver_to_pcl(cil, channel, sector, payload_size(submode), submode, coding);
                if (!play.active) return;  // overrun
            }
        }
    }

    if (submode & SM_EOR) {
        const u32 records = mem_read32(pcb + PCB_RECORDS);
        if (records == 0) {
            cdfm_play_finish(0);
            return;
        }
        mem_write32(pcb + PCB_RECORDS, records - 1);
        if (records == 1) {
            cdfm_play_finish(0);
            return;
        }
    }
    if (submode & (SM_EOR | SM_TRIGGER)) send_signal(play.pid, mem_read16(pcb + PCB_SIGNAL));
    if (mem_read32(pcb + PCB_RECORDS) == 0) {
        cdfm_play_finish(0);
        return;
    }
    if (submode & SM_EOF) cdfm_play_finish(0);
}

}  // namespace

u32 cdfm_ss_play(u32 handle) {
    const DiscFileEntry* file = cdfm_file(handle);
    if (!file) return E_BPNUM;
    const u32 pcb = g_cpu.a[0] & GUEST_ADDR_MASK;
    CdPlayState& play = g_cdfm.play;
    if (play.active) {
        char trace[TRACE_TEXT_MAX + 16];
        stack_trace(trace, sizeof trace);
        const DiscFileEntry* old = cdfm_file(play.handle);
        log_print(LOG_NORMAL, "SS_Play while busy (old pcb %06x %s, new pcb %06x %s):%s", play.pcb,
                  old ? old->name : "?", pcb, file->name, trace);
    }
    play = CdPlayState{1,
                       handle,
                       pcb,
                       cdfm_position(handle) / CDFM_SECTOR_DATA,
                       u32((u64(file->size) + CDFM_SECTOR_DATA - 1) / CDFM_SECTOR_DATA),
                       os9_current_pid()};
    mem_write8(pcb + PCB_STATUS, 0);
    mem_write8(pcb + PCB_SUBMODE, 0);
    if (g_log_level >= LOG_TRACE) {
        log_print(LOG_TRACE, "SS_Play %s pcb %06x from sector %u chan %08x achan %04x rec %u", file->name, pcb,
                  play.next_sector, mem_read32(pcb + PCB_CHANNELS), mem_read16(pcb + PCB_AUDIO_MASK),
                  mem_read32(pcb + PCB_RECORDS));
        log_lists("video", mem_read32(pcb + PCB_VIDEO_CIL), 32);
        log_lists("audio", mem_read32(pcb + PCB_AUDIO_CIL), 16);
        log_lists("data", mem_read32(pcb + PCB_DATA_CIL), 32);
    }
    return 0;
}

void cdfm_ss_abort(u32 handle) {
    if (g_cdfm.play.active) {
        if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "SS_Abort");
        g_cdfm.play.active = 0;
    }
    if (g_cdfm.cdda.active && g_cdfm.cdda.handle == handle) g_cdfm.cdda.active = 0;
}

u32 cdfm_ss_cdda(u32 handle) {
    const DiscFileEntry* file = cdfm_file(handle);
    if (!file) return E_BPNUM;
    const u32 sectors = g_cpu.d[2];
    const u32 next = cdfm_position(handle) / CDFM_SECTOR_DATA;
    const u32 file_sectors = u32((u64(file->size) + CDFM_SECTOR_DATA - 1) / CDFM_SECTOR_DATA);
    const u64 end = u64(next) + sectors;
    g_cdfm.cdda = CddaStreamState{1,
                                  handle,
                                  next,
                                  end < file_sectors ? u32(end) : file_sectors,
                                  g_cpu.a[0] & GUEST_ADDR_MASK,
                                  os9_current_pid()};
    log_print(LOG_NORMAL, "SS_CDDA %s from sector %u, %u sectors", file->path, next, sectors);
    return 0;
}

void cdfm_play_step() {
    if (g_cdfm.cdda.active) cdda_step();
    if (g_cdfm.play.active) play_sector();
}

void cdfm_deliver_to_pcl(u32 cil, u32 channel, const u8* sector, u32 size, u8 submode, u8 coding) {
    const u32 slot = cil + 4 * channel;
    const u32 pcl = mem_read32(slot) & GUEST_ADDR_MASK;
    if (!pcl) return;
    if (mem_read8(pcl + PCL_CONTROL) & 1) {
        log_print(LOG_NORMAL, "play overrun on PCL %06x (chan %d)", pcl, int(channel));
        cdfm_play_finish(PLAY_OVERRUN);
        return;
    }
    mem_write8(pcl + PCL_SUBMODE, submode);
    mem_write8(pcl + PCL_CODING, coding);
    const u32 buffer = mem_read32(pcl + PCL_BUFFER) & GUEST_ADDR_MASK;
    u32 filled = mem_read32(pcl + PCL_FILLED);
    if (buffer) {
        // Byte by byte: a buffer that runs past the top of guest memory goes on at 0.
        for (u32 i = 0; i < size; i++) mem_write8(buffer + filled + i, sector[SECTOR_PAYLOAD + i]);
        filled += size;
        mem_write32(pcl + PCL_FILLED, filled);
    }
    const u32 sectors = filled / size;
    if (buffer && sectors < mem_read32(pcl + PCL_SIZE)) return;
    mem_write8(pcl + PCL_CONTROL, mem_read8(pcl + PCL_CONTROL) | 1);
    mem_write32(slot, mem_read32(pcl + PCL_NEXT));
    const u32 signal = mem_read16(pcl + PCL_SIGNAL);
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "PCL %06x full (%u sectors), sig %u", pcl, sectors, signal);
    send_signal(g_cdfm.play.pid, signal);
}

void cdfm_play_finish(u32 error) {
    CdPlayState& play = g_cdfm.play;
    const u32 pcb = play.pcb;
    mem_write8(pcb + PCB_STATUS, mem_read8(pcb + PCB_STATUS) | (error ? 0x81 : 0x01));
    const u32 signal = mem_read16(pcb + PCB_SIGNAL);
    if (error) mem_write16(pcb + PCB_SIGNAL, error);
    play.active = 0;
    if (g_log_level >= LOG_TRACE) log_print(LOG_TRACE, "play finished (err %d), sig %u", int(error), signal);
    send_signal(play.pid, signal);
}
