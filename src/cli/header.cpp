#include "cli/header.h"

#include "base/numtext.h"
#include "cli/moment.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "cli/zone_time.h"
#include "coords/angles.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

Header_State header_state;

void Reset_Header_State() { header_state = Header_State(); }

namespace {

// A non-data line: the comment prefix, then the text.
// The prefix and the text go straight into the output, without a joined copy.
void Comment_Line(std::string_view text) {
    Out_Text(settings.comment_prefix);
    Out_Line(text);
}

// The header's lines are formed in place, in one line whose room they share: the comment prefix first.
void Start_Comment(Text_Line& line) {
    line.Clear();
    line.Add(settings.comment_prefix);
}

// The local time of day as Local_Time_Text gives it, added to a line.
void Add_Local_Time(Text_Line& line, double hours) {
    const std::size_t time_start = line.Size();
    Add_Sexa(line, hours);
    if (line.View().substr(time_start) == "24: 0: 0") {
        line.End(line.View().data() + time_start);
        line.Add(" 0: 0: 0");
    }
}

// "yyyy-mm-dd  at hh:mm:ss" of the calendar date in the moment and the given time of day (hours).
void Add_Date_And_Time(Text_Line& line, double hours) {
    Add_Int(line, 0, moment.cal_year);
    line.Add('-');
    Add_Int(line, 2, moment.cal_month);
    line.Add('-');
    Add_Int(line, 2, moment.cal_day);
    line.Add("  at ");
    Add_Local_Time(line, hours);
}

// The local time of day of the moment, hours in [0, 24).
double Local_Hours() { return Bas_Int(moment.ut_hours + settings.ut_offset, 24); }

void Write_Title(Text_Line& line) {
    switch (settings.frame) {
        case Frame::Heliocentric_Ecliptic:
            Comment_Line("Planet heliocentric ecliptic coordinates on");
            break;
        case Frame::Geocentric_Ecliptic:
            Comment_Line("Planet geocentric ecliptic coordinates on");
            break;
        case Frame::Geocentric_Equatorial:
            Comment_Line("Planet geocentric equatorial coordinates on");
            break;
        default:
            Start_Comment(line);
            line.Add("Planet topocentric (Long.=");
            Add_Fixed(line, Rad_To_Deg(settings.obs_lon_rad), 7, 3);
            line.Add(", Lat.=");
            Add_Fixed(line, Rad_To_Deg(settings.obs_lat_rad), 7, 3);
            line.Add(" degrees)");
            Out_Line(line.View());
            Comment_Line("coordinates on");
            break;
    }
}

// MJD mode: the numbers and names of the displayed bodies.
void Write_Body_List() {
    std::string line = settings.comment_prefix + "Just planet number ";
    header_state.listed_one = false;
    for (int b = 0; b <= 10; ++b) {
        if (!settings.selected_bodies.test(static_cast<std::size_t>(b))) continue;
        if (header_state.listed_one) line += ", ";
        line += Int_Text(2, b) + " (" + Trimmed_Text(Names_Of(Body_Of(b)).header) + ")";
        header_state.listed_one = true;
    }
    Out_Line(line + " is displayed");
    Out_Line();
}

}  // namespace

std::string Local_Time_Text(double hours) {
    Text_Line line;
    Add_Local_Time(line, hours);
    return std::string(line.View());
}

void Write_Header() {
    Text_Line line;
    Write_Title(line);

    // The UTC calendar date of the moment, then the local civil date and the weekday.
    Apply_Civil(Cal_Date(moment.jd_ut, 0, Calendar_Rule()));
    Start_Comment(line);
    Add_Date_And_Time(line, moment.ut_hours);
    line.Add(", expressed in UTC, or");
    Out_Line(line.View());
    header_state.text_buffer =
        Trimmed_Text(Apply_Civil(Cal_Date(moment.jd_ut, settings.ut_offset, Calendar_Rule())));
    Start_Comment(line);
    Add_Date_And_Time(line, Local_Hours());
    line.Add("  (");
    line.Add(header_state.text_buffer);
    line.Add(")");
    Out_Line(line.View());
    Start_Comment(line);
    line.Add(" expressed in the used time, which is ");
    Add_Fixed(line, settings.ut_offset, 5, 2);
    line.Add(" h ahead of the UTC");
    line.Add(Zone_Note());
    line.Add(':');
    Out_Line(line.View());
    Out_Line();

    Start_Comment(line);
    line.Add("Julian date : ");
    Add_Fixed(line, moment.jd_ut, 13, 4);
    line.Add("   Local sidereal time : ");
    Add_Sexa(line, moment.lst_hours);
    Out_Line(line.View());
    if (moment.delta_t > 0.001) {
        Start_Comment(line);
        line.Add("Terrestric Time - UT assumed : ");
        Add_Fixed(line, moment.delta_t * 24, 6, 2);
        line.Add(" h");
        Out_Line(line.View());
    }
    Out_Line();

    if (settings.mjd_mode) Write_Body_List();
}

// The line of every moment after the first, formed in place like the header's date lines.
void Write_Step_Line() {
    Text_Line line;
    line.Add(settings.comment_prefix);
    Add_Date_And_Time(line, Local_Hours());
    line.Add("  (");
    line.Add(header_state.text_buffer);
    line.Add(") of the used time");
    line.Add(Zone_Note());
    line.Add(':');
    Out_Line(line.View());
}

void Write_Legend() {
    if (settings.frame == Frame::Heliocentric_Ecliptic) {
        Out_Line();
        Comment_Line("   (> far <  means distance of the planet from the Sun)");
        return;
    }
    const bool moon = settings.selected_bodies.test(10);
    if (settings.selected_count < 3) Out_Line();
    Comment_Line("> far  <  gives distance of the body from the Earth (in Earth radii for Moon),");
    Comment_Line("> L-LS <  difference of the ecliptical longitude of the body");
    Comment_Line("           from that of the Sun (if positive, the body is east from the Sun),");
    if (moon) Comment_Line("> old  <  for Moon is  (L-LS / 360 degrees) *  29.53059 days");
    if (settings.illumination_wanted) {
        if (!Topocentric_Frame(settings.frame)) {
            Comment_Line("> bright<  as if viewed through no atmosphere");
        } else if (settings.horizontal_surface) {
            Comment_Line("> Illu.<  horizontal direct illumination by the object");
        } else {
            Comment_Line("> Illu.<  direct ilumination of a surface oriented to:");
            Comment_Line("          azimuth" + Fixed(settings.surface_azimuth, 6, 1) +
                         " degrees from South, angular height" + Fixed(settings.surface_height, 5, 1) +
                         " degrees");
        }
    }
    Comment_Line("> b    <  planetographic latitude of the subterrestrial point");
    Comment_Line("> PA   <  position angle of the central meridian of the planet");
    Comment_Line("> long <  planetographic longitude of the subterrestrial point");
    Comment_Line("> PhA  <  \"phase angle\", i.e., angle Sun-body-Earth.");
    if (settings.selected_bodies.test(5))
        Comment_Line("> (II) <  system II longit. of the central meridian (Jupiter, instead of PhA)");
    if (moon)
        Out_Text(settings.comment_prefix +
                 "> col. <  for Moon is the so-called colongitudo (its PhA=abs(L-LS))");
}
