#include "cli/header.h"

#include "base/numtext.h"
#include "cli/moment.h"
#include "cli/output.h"
#include "cli/request.h"
#include "cli/zone_time.h"
#include "coords/angles.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

namespace zorev::cli {
using namespace zorev::internal;
namespace {

// A non-data line: the comment prefix, then the text.
// The prefix and the text go straight into the output, without a joined copy.
void Comment_Line(const Request& rq, std::string_view text) {
    Out_Text(rq.settings.comment_prefix);
    Out_Line(text);
}

// The header's lines are formed in place, in one line whose room they share: the comment prefix first.
void Start_Comment(const Request& rq, Text_Line& line) {
    line.Clear();
    line.Add(rq.settings.comment_prefix);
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
void Add_Date_And_Time(const Request& rq, Text_Line& line, double hours) {
    Add_Int(line, 0, rq.moment.cal_year);
    line.Add('-');
    Add_Int(line, 2, rq.moment.cal_month);
    line.Add('-');
    Add_Int(line, 2, rq.moment.cal_day);
    line.Add("  at ");
    Add_Local_Time(line, hours);
}

// The local time of day of the moment, hours in [0, 24).
double Local_Hours(const Request& rq) { return Bas_Int(rq.moment.ut_hours + rq.settings.ut_offset, 24); }

void Write_Title(const Request& rq, Text_Line& line) {
    switch (rq.settings.frame) {
        case Frame::Heliocentric_Ecliptic:
            Comment_Line(rq, "Planet heliocentric ecliptic coordinates on");
            break;
        case Frame::Geocentric_Ecliptic:
            Comment_Line(rq, "Planet geocentric ecliptic coordinates on");
            break;
        case Frame::Geocentric_Equatorial:
            Comment_Line(rq, "Planet geocentric equatorial coordinates on");
            break;
        default:
            Start_Comment(rq, line);
            line.Add("Planet topocentric (Long.=");
            Add_Fixed(line, Header_Degrees(rq.settings.obs_lon_deg), 7, 3);
            line.Add(", Lat.=");
            Add_Fixed(line, Header_Degrees(rq.settings.obs_lat_deg), 7, 3);
            line.Add(" degrees)");
            Out_Line(line.View());
            Comment_Line(rq, "coordinates on");
            break;
    }
}

// MJD mode: the numbers and names of the displayed bodies.
void Write_Body_List(const Request& rq) {
    std::string line = rq.settings.comment_prefix + "Just planet number ";
    bool listed_one = false;
    for (int b = 0; b <= 10; ++b) {
        if (!rq.settings.selected_bodies.test(static_cast<std::size_t>(b))) continue;
        if (listed_one) line += ", ";
        line += Int_Text(2, b) + " (" + Trimmed_Text(Names_Of(Body_Of(b)).header) + ")";
        listed_one = true;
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

void Write_Header(Request& rq) {
    Text_Line line;
    Write_Title(rq, line);

    // The UTC calendar date of the moment, then the local civil date and the weekday.
    Apply_Civil(rq.moment, Cal_Date(rq.moment.jd_ut, 0, Calendar_Rule(rq.settings)));
    Start_Comment(rq, line);
    Add_Date_And_Time(rq, line, rq.moment.ut_hours);
    line.Add(", expressed in UTC, or");
    Out_Line(line.View());
    rq.moment.weekday = Trimmed_Text(
        Apply_Civil(rq.moment, Cal_Date(rq.moment.jd_ut, rq.settings.ut_offset, Calendar_Rule(rq.settings))));
    Start_Comment(rq, line);
    Add_Date_And_Time(rq, line, Local_Hours(rq));
    line.Add("  (");
    line.Add(rq.moment.weekday);
    line.Add(")");
    Out_Line(line.View());
    Start_Comment(rq, line);
    line.Add(" expressed in the used time, which is ");
    Add_Fixed(line, rq.settings.ut_offset, 5, 2);
    line.Add(" h ahead of the UTC");
    line.Add(Zone_Note(rq.settings));
    line.Add(':');
    Out_Line(line.View());
    Out_Line();

    Start_Comment(rq, line);
    line.Add("Julian date : ");
    Add_Fixed(line, rq.moment.jd_ut, 13, 4);
    line.Add("   Local sidereal time : ");
    Add_Sexa(line, rq.moment.lst_hours);
    Out_Line(line.View());
    if (rq.moment.delta_t > 0.001) {
        Start_Comment(rq, line);
        line.Add("Terrestric Time - UT assumed : ");
        Add_Fixed(line, rq.moment.delta_t * 24, 6, 2);
        line.Add(" h");
        Out_Line(line.View());
    }
    Out_Line();

    if (rq.settings.mjd_mode) Write_Body_List(rq);
}

// The line of every moment after the first, formed in place like the header's date lines.
void Write_Step_Line(const Request& rq) {
    Text_Line line;
    line.Add(rq.settings.comment_prefix);
    Add_Date_And_Time(rq, line, Local_Hours(rq));
    line.Add("  (");
    line.Add(rq.moment.weekday);
    line.Add(") of the used time");
    line.Add(Zone_Note(rq.settings));
    line.Add(':');
    Out_Line(line.View());
}

void Write_Legend(const Request& rq) {
    if (rq.settings.frame == Frame::Heliocentric_Ecliptic) {
        Out_Line();
        Comment_Line(rq, "   (> far <  means distance of the planet from the Sun)");
        return;
    }
    const bool moon = rq.settings.selected_bodies.test(10);
    if (rq.settings.selected_count < 3) Out_Line();
    Comment_Line(rq, "> far  <  gives distance of the body from the Earth (in Earth radii for Moon),");
    Comment_Line(rq, "> L-LS <  difference of the ecliptical longitude of the body");
    Comment_Line(rq, "           from that of the Sun (if positive, the body is east from the Sun),");
    if (moon) Comment_Line(rq, "> old  <  for Moon is  (L-LS / 360 degrees) *  29.53059 days");
    if (rq.settings.illuminance_wanted) {
        if (!Topocentric_Frame(rq.settings.frame)) {
            Comment_Line(rq, "> bright<  as if viewed through no atmosphere");
        } else if (rq.settings.horizontal_surface) {
            Comment_Line(rq, "> Illu.<  horizontal direct illumination by the object");
        } else {
            Comment_Line(rq, "> Illu.<  direct ilumination of a surface oriented to:");
            Comment_Line(rq, "          azimuth" + Fixed(rq.settings.surface_azimuth, 6, 1) +
                                 " degrees from South, angular height" +
                                 Fixed(rq.settings.surface_height, 5, 1) + " degrees");
        }
    }
    Comment_Line(rq, "> b    <  planetographic latitude of the subterrestrial point");
    Comment_Line(rq, "> PA   <  position angle of the central meridian of the planet");
    Comment_Line(rq, "> long <  planetographic longitude of the subterrestrial point");
    Comment_Line(rq, "> PhA  <  \"phase angle\", i.e., angle Sun-body-Earth.");
    if (rq.settings.selected_bodies.test(5))
        Comment_Line(rq, "> (II) <  system II longit. of the central meridian (Jupiter, instead of PhA)");
    if (moon)
        Out_Text(rq.settings.comment_prefix +
                 "> col. <  for Moon is the so-called colongitudo (its PhA=abs(L-LS))");
}
}  // namespace zorev::cli
