#pragma once
// Windows shell link (.lnk) files written byte by byte after Microsoft's published format
// ([MS-SHLLINK]): a ShellLinkHeader with HasLinkInfo, then a LinkInfo whose target is either a
// local base path on a fixed volume or a network share with a path suffix, then the terminal
// extra-data block.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Vorlane::Testing {

class LinkBytes {
 public:
  void U16(uint16_t value) { Little(value, 2); }
  void U32(uint32_t value) { Little(value, 4); }
  void Text(const std::string& text) {  // zero-terminated, in the link's ANSI code page
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  void Append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  void Little(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

inline std::vector<uint8_t> ShellLinkHeader() {
  LinkBytes header;
  header.U32(0x0000004C);  // HeaderSize
  header.U32(0x00021401);  // LinkCLSID 00021401-0000-0000-C000-000000000046
  header.U16(0x0000);
  header.U16(0x0000);
  for (uint8_t b : {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}) header.Append({b});
  header.U32(0x00000002);   // LinkFlags: HasLinkInfo
  header.U32(0x00000020);   // FileAttributes: ARCHIVE
  header.Zeros(8 * 3);      // CreationTime, AccessTime, WriteTime
  header.U32(0);            // FileSize
  header.U32(0);            // IconIndex
  header.U32(1);            // ShowCommand: SW_SHOWNORMAL
  header.U16(0);            // HotKey
  header.Zeros(2 + 4 + 4);  // Reserved1..3
  return header.Bytes();
}

// LinkInfo with VolumeIDAndLocalBasePath: the target is localBasePath.
inline std::vector<uint8_t> LocalLinkInfo(const std::string& localBasePath) {
  LinkBytes volume;
  volume.U32(0x11);  // VolumeIDSize
  volume.U32(3);     // DriveType: DRIVE_FIXED
  volume.U32(0x1234ABCD);
  volume.U32(0x10);  // VolumeLabelOffset
  volume.Text("");
  const uint32_t headerSize = 0x1C;
  const uint32_t volumeOffset = headerSize;
  const uint32_t baseOffset = volumeOffset + static_cast<uint32_t>(volume.Size());
  const uint32_t suffixOffset = baseOffset + static_cast<uint32_t>(localBasePath.size() + 1);
  LinkBytes info;
  info.U32(suffixOffset + 1);  // LinkInfoSize: up to the empty CommonPathSuffix
  info.U32(headerSize);
  info.U32(0x1);  // LinkInfoFlags: VolumeIDAndLocalBasePath
  info.U32(volumeOffset);
  info.U32(baseOffset);
  info.U32(0);  // CommonNetworkRelativeLinkOffset
  info.U32(suffixOffset);
  info.Append(volume.Bytes());
  info.Text(localBasePath);
  info.Text("");
  return info.Bytes();
}

// LinkInfo with CommonNetworkRelativeLinkAndPathSuffix: the target is netName, then suffix.
inline std::vector<uint8_t> NetworkLinkInfo(const std::string& netName, const std::string& suffix) {
  LinkBytes network;
  const uint32_t networkSize = 0x14 + static_cast<uint32_t>(netName.size() + 1);
  network.U32(networkSize);  // CommonNetworkRelativeLinkSize
  network.U32(0);            // CommonNetworkRelativeLinkFlags: no device name, no provider
  network.U32(0x14);         // NetNameOffset
  network.U32(0);            // DeviceNameOffset
  network.U32(0);            // NetworkProviderType
  network.Text(netName);
  const uint32_t headerSize = 0x1C;
  const uint32_t networkOffset = headerSize;
  const uint32_t suffixOffset = networkOffset + networkSize;
  LinkBytes info;
  info.U32(suffixOffset + static_cast<uint32_t>(suffix.size() + 1));
  info.U32(headerSize);
  info.U32(0x2);  // LinkInfoFlags: CommonNetworkRelativeLinkAndPathSuffix
  info.U32(0);    // VolumeIDOffset
  info.U32(0);    // LocalBasePathOffset
  info.U32(networkOffset);
  info.U32(suffixOffset);
  info.Append(network.Bytes());
  info.Text(suffix);
  return info.Bytes();
}

inline void WriteShellLink(const std::string& path, const std::vector<uint8_t>& linkInfo) {
  LinkBytes file;
  file.Append(ShellLinkHeader());
  file.Append(linkInfo);
  file.U32(0);  // TerminalBlock
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.Bytes().data()), static_cast<std::streamsize>(file.Size()));
}

}  // namespace Vorlane::Testing
